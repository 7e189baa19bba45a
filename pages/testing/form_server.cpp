// Starts form_server.py and reads what it has kept.
#include "pages/testing/form_server.h"

#include "interfaces/halostage.h"
#include "support/file.h"
#include "support/registry.h"
#include "support/text.h"

namespace mw::test {

FormServer::FormServer() {
  OnHost(R"(/usr/bin/python3 -B "$ROOT/pages/testing/form_server.py" >/dev/null 2>&1 &)", folder_.Path());
  REQUIRE(WaitUntil([&] { return IsFile(folder_ / "port"); }));
  port_ = folder_.Read("port");
}

std::string FormServer::Address(int status, const std::string& host) const {
  return Format("http://%s:%s/form?status=%d", host.c_str(), port_.c_str(), status);
}

std::optional<PostedForm> FormServer::Take() const {
  const auto kept = ReadWholeFile(folder_ / "form");
  if (!kept) return std::nullopt;
  RemoveFile(folder_ / "form");

  const std::vector<std::string_view> parts = Split(*kept, '\0');
  PostedForm form = {std::string(parts.at(0)), {}};
  for (size_t name = 1; name + 1 < parts.size(); name += 2) {
    const bool isNew = form.fields.emplace(parts[name], parts[name + 1]).second;
    CHECK_MESSAGE(isNew, "the field ", parts[name], " came twice");
  }
  return form;
}

void SetFormAddress(const char* setting, const std::string& address) {
  REQUIRE(WriteRegString(HKEY_LOCAL_MACHINE, std::string(halostage::kApplicationsKey) + "Mendwell", setting, address));
}

}  // namespace mw::test
