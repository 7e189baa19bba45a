// The list is the event monitor's: one key for each program.
#include "standins/instwatch/settings_dialog.h"

#include "standins/instwatch/resource.h"
#include "support/registry.h"

namespace instwatch {
namespace {

constexpr char kProgramsKey[] = R"(Software\Dynalith Inc\Mendwell\CurrentVersion\EventUndo\Current)";
constexpr char kWatchedValue[] = "IsChecked";

std::string KeyOf(const std::string& program) { return std::string(kProgramsKey) + "\\" + program; }

}  // namespace

bool SettingsDialog::OnInit() {
  if (const auto key = mw::RegKey::Open(HKEY_CURRENT_USER, kProgramsKey)) programs_ = key->SubKeys();
  for (const std::string& program : programs_) {
    const LRESULT line = SendMessageA(Item(IDC_PROGRAMS), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(program.c_str()));
    const bool isWatched = mw::ReadRegDword(HKEY_CURRENT_USER, KeyOf(program), kWatchedValue).value_or(0) != 0;
    SendMessageA(Item(IDC_PROGRAMS), LB_SETSEL, isWatched, line);
  }
  return true;
}

void SettingsDialog::OnCommand(int id, int notification) {
  if (id == IDOK && !Save()) {
    MessageBoxA(Window(), mw::LoadText(IDS_SETTINGS_NOT_SAVED).c_str(), mw::LoadText(IDS_TITLE).c_str(), MB_ICONSTOP);
    return;
  }
  Dialog::OnCommand(id, notification);
}

bool SettingsDialog::Save() const {
  for (size_t line = 0; line < programs_.size(); ++line) {
    const bool isWatched = SendMessageA(Item(IDC_PROGRAMS), LB_GETSEL, line, 0) > 0;
    if (!mw::WriteRegDword(HKEY_CURRENT_USER, KeyOf(programs_[line]), kWatchedValue, isWatched)) return false;
  }
  return true;
}

}  // namespace instwatch
