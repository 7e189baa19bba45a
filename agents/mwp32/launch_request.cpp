// Reads the launcher's command line.
#include "agents/mwp32/launch_request.h"

#include <algorithm>
#include <optional>

#include "interfaces/halostage.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr size_t kLongestCommandLine = 2047;
constexpr size_t kLongestApplication = 49;
constexpr size_t kLongestPage = 259;
constexpr std::string_view kPageField = "Htm=";

// Takes the introduction and the quoted text after it off the line, and returns that text.
std::optional<std::string_view> TakeItem(std::string_view& line, std::string_view introduction) {
  if (!StartsWithNoCase(line, introduction) || !line.substr(introduction.size()).starts_with('"')) return std::nullopt;
  const size_t start = introduction.size() + 1;
  const size_t end = line.find('"', start);
  if (end == line.npos) return std::nullopt;
  const std::string_view text = line.substr(start, end - start);
  line = TrimLeft(line.substr(end + 1), " ");
  return text;
}

bool StorePair(std::string_view field) {
  const size_t equals = field.find('=');
  if (equals == 0 || equals == field.npos) return false;
  const auto key = RegKey::Create(HKEY_LOCAL_MACHINE, halostage::kStartValuesKey);
  if (!key) return false;
  if (key->SetString(std::string(field.substr(0, equals)), std::string(field.substr(equals + 1)))) return true;
  DeleteRegTree(HKEY_LOCAL_MACHINE, halostage::kStartValuesKey);
  return false;
}

std::optional<std::string> ReadPageItem(std::string_view list) {
  std::vector<std::string_view> fields = Split(list, ',');
  std::erase(fields, "");
  if (fields.empty() || !StartsWithNoCase(fields.front(), kPageField)) return std::nullopt;
  // On the host's command line a slash could be taken for the beginning of a switch.
  const std::string page = ReplaceAll(fields.front().substr(kPageField.size(), kLongestPage), "/", "\\");
  if (!StaysInside(page) || !std::all_of(fields.begin() + 1, fields.end(), StorePair)) return std::nullopt;
  return page;
}

}  // namespace

LaunchRequest ReadLaunchRequest(std::string_view commandLine) {
  LaunchRequest request;
  std::string_view rest = TrimLeft(commandLine.substr(0, kLongestCommandLine), " ");
  while (true) {
    if (const auto application = TakeItem(rest, "/a:")) {
      // The name goes unquoted to the host, where a slash in it could name any start page.
      if (application->find('/') != application->npos) return request;
      request.application = application->substr(0, kLongestApplication);
      continue;
    }
    const auto list = TakeItem(rest, "/c:");
    const auto page = list ? ReadPageItem(*list) : std::nullopt;
    if (!page) return request;
    request.page = *page;
  }
}

}  // namespace mw
