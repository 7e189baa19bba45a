#include "integration/mwwdde32/conversation.h"

#include "support/handle.h"
#include "support/text.h"

namespace mw::progman {
namespace {

constexpr DWORD kExecuteTimeout = 1000;
constexpr DWORD kRequestTimeout = 5000;

HDDEDATA CALLBACK IgnoreTransaction(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

}  // namespace

Conversation::Conversation() {
  if (DdeInitializeA(&instance_, IgnoreTransaction, APPCMD_CLIENTONLY | CBF_FAIL_ALLSVRXACTIONS, 0) !=
      DMLERR_NO_ERROR) {
    instance_ = 0;
    return;
  }
  const HSZ name = DdeCreateStringHandleA(instance_, "PROGMAN", CP_WINANSI);
  conversation_ = DdeConnect(instance_, name, name, nullptr);
  DdeFreeStringHandle(instance_, name);
}

Conversation::~Conversation() {
  if (conversation_) DdeDisconnect(conversation_);
  if (instance_) DdeUninitialize(instance_);
}

bool Conversation::Execute(std::string command) const {
  return conversation_ && DdeClientTransaction(reinterpret_cast<BYTE*>(command.data()), command.size() + 1,
                                               conversation_, nullptr, 0, XTYP_EXECUTE, kExecuteTimeout, nullptr);
}

std::optional<std::string> Conversation::Request(const char* item) const {
  const HSZ name = conversation_ ? DdeCreateStringHandleA(instance_, item, CP_WINANSI) : nullptr;
  if (!name) return std::nullopt;
  const ScopeExit freeName([&] { DdeFreeStringHandle(instance_, name); });
  const HDDEDATA data =
      DdeClientTransaction(nullptr, 0, conversation_, name, CF_TEXT, XTYP_REQUEST, kRequestTimeout, nullptr);
  if (!data) return std::nullopt;
  const ScopeExit freeData([&] { DdeFreeDataHandle(data); });

  std::string text(DdeGetData(data, nullptr, 0, 0), '\0');
  DdeGetData(data, reinterpret_cast<BYTE*>(text.data()), text.size(), 0);
  return std::string(FieldText(text.data(), text.size()));
}

}  // namespace mw::progman
