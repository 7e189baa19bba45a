#include "agents/mwmonhkw/launch_notice.h"

#include "interfaces/instwatch.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"
#include "undo/engine/util/dlutil.h"

namespace eventmon {
namespace {

std::string FirstWord(const std::string& commandLine) {
  char word[MAX_PATH] = "";
  DLUTIL_GetStringBetweenQuotes(commandLine.c_str(), word, sizeof word);
  return word;
}

// The command line ends in "PATH.CPL",NAME.
std::string AppletName(const std::string& line) {
  const size_t quote = line.rfind('"'), dot = line.rfind('.');
  if (quote == std::string::npos || dot > quote || line.find('\\') == std::string::npos || quote + 2 > line.size())
    return {};
  return mw::EqualNoCase(line.substr(dot, quote - dot), ".CPL") ? line.substr(quote + 2) : "";
}

}  // namespace

bool IsUsableName(const std::string& name) { return !name.empty() && name.find_first_of("\"\\") == std::string::npos; }

bool IsTicked(const std::string& name) {
  return IsUsableName(name) &&
         mw::ReadRegDword(HKEY_CURRENT_USER, mw::JoinPath(kCurrentKey, name), kTickedValue).value_or(0) != 0;
}

ATOM IgnoreAtomOf(const std::string& name) { return GlobalFindAtomA(("Ignore_" + name).c_str()); }

bool IsBeingWatched(DWORD processId) {
  constexpr UINT kPatience = 10'000;
  const HWND monitor = FindWindowA(instwatch::kWindowClass, nullptr);
  DWORD_PTR answer = 0;
  return monitor &&
         SendMessageTimeoutA(monitor, instwatch::WM_QUERY_MONITORED_PID, 0, processId, SMTO_NORMAL, kPatience,
                             &answer) &&
         answer == instwatch::kProcessIsWatched;
}

LaunchNotice LaunchNotice::From(const COPYDATASTRUCT& data) {
  auto texts = mw::Split({static_cast<const char*>(data.lpData), data.lpData ? data.cbData : 0}, '\0');
  texts.resize(2);
  return {data.dwData, std::string(texts[0]), std::string(texts[1])};
}

std::string LaunchNotice::CommandName() const { return std::string(mw::FileNameOf(FirstWord(commandLine))); }

std::vector<std::string> LaunchNotice::Names() const {
  std::vector<std::string> names;
  for (const std::string& name : {AppletName(commandLine), CommandName(), std::string(mw::FileNameOf(modulePath))}) {
    // A name is tried once, or the second try would not see that the first was to be skipped.
    if (!name.empty() && (names.empty() || !mw::SameName(name, names.back()))) names.push_back(name);
  }
  return names;
}

bool LaunchNotice::ComesFrom(const std::string& folder) const {
  const auto liesThere = [&](const std::string& path) {
    return !mw::FolderOf(path).empty() &&
           mw::SameName(mw::ShortPath(std::string(mw::FolderOf(path))), mw::ShortPath(folder));
  };
  return liesThere(modulePath) || liesThere(FirstWord(commandLine));
}

}  // namespace eventmon
