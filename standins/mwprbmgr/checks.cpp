// The registry keys of the checks, their status window, and the call of a check.
#include "standins/mwprbmgr/checks.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "problems/model/problem_dll.h"
#include "standins/mwprbmgr/libraries.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace {

constexpr char kChecksKey[] = "Software\\Dynalith Inc\\Mendwell\\Checks";
constexpr char kLibraryValue[] = "Library";
constexpr char kEntryValue[] = "Entry";
constexpr char kLevelValue[] = "Level";

bool IsCheckName(const std::string& name) { return !name.empty() && name.find('\\') == std::string::npos; }

}  // namespace

std::vector<RegisteredCheck> RegisteredChecks() {
  std::vector<RegisteredCheck> checks;
  const auto key = mw::RegKey::Open(HKEY_LOCAL_MACHINE, kChecksKey);
  if (!key) return checks;
  for (const std::string& name : key->SubKeys()) {
    checks.push_back({name, mw::ReadRegString(key->Get(), name, kLibraryValue).value_or(""),
                      mw::ReadRegString(key->Get(), name, kEntryValue).value_or(""),
                      static_cast<int>(mw::ReadRegDword(key->Get(), name, kLevelValue).value_or(kLevelUnset))});
  }
  std::ranges::sort(checks, mw::LessNoCase(), &RegisteredCheck::name);
  return checks;
}

bool RegisterCheck(const RegisteredCheck& check) {
  if (!IsCheckName(check.name)) return false;
  const auto key = mw::RegKey::Create(HKEY_LOCAL_MACHINE, mw::JoinPath(kChecksKey, check.name));
  return key && key->SetString(kLibraryValue, check.library) && key->SetString(kEntryValue, check.entry) &&
         key->SetDword(kLevelValue, check.level);
}

bool UnregisterCheck(const std::string& name) {
  return IsCheckName(name) && mw::DeleteRegTree(HKEY_LOCAL_MACHINE, mw::JoinPath(kChecksKey, name));
}

StatusWindow::StatusWindow(std::function<void(const char* text)> show) : show_(std::move(show)) {
  Create({.className = "MwCheckStatus"});
}

LRESULT StatusWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kStatusStringMessage) {
    const std::string text = mw::LoadText(lParam, reinterpret_cast<HMODULE>(wParam));
    if (!text.empty()) show_(text.c_str());
  } else if (message == kStatusTextMessage) {
    if (lParam) show_(reinterpret_cast<const char*>(lParam));
  } else {
    return CustomWindow::OnMessage(message, wParam, lParam);
  }
  return 0;
}

bool RunCheck(const RegisteredCheck& check, HWND statusWindow, HGLOBAL* problemList) {
  const auto entry =
      mw::FindExport<std::remove_pointer_t<ProblemCheckEntry>>(LoadProblemLibrary(check.library), check.entry.c_str());
  return entry && mw::Guarded(kCheckStopped, [&] { return entry(statusWindow, problemList, 0); }) == kCheckRan;
}
