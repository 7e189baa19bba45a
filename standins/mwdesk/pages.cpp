#include "standins/mwdesk/pages.h"

#include <algorithm>

#include "agents/kit/agent_program.h"
#include "agents/kit/monitor.h"
#include "agents/mwdskmon/drive_watch.h"
#include "agents/mwmonhkw/launch_notice.h"
#include "agents/mwsmtmon/settings.h"
#include "agents/reswatch/thresholds.h"
#include "standins/mwdesk/resource.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"

namespace mwdesk {
namespace {

int AddLine(HWND page, int list, const std::string& text) {
  return SendDlgItemMessageA(page, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void AddChoice(HWND page, int list, const std::string& text, bool chosen) {
  SendDlgItemMessageA(page, list, LB_SETSEL, chosen, AddLine(page, list, text));
}

bool IsChosen(HWND page, int list, size_t line) { return SendDlgItemMessageA(page, list, LB_GETSEL, line, 0) > 0; }

// A field that is empty or overflows keeps its earlier number, because 0 would switch the warning off.
int NumberIn(HWND page, int id, int earlier) {
  BOOL isNumber = FALSE;
  const int number = static_cast<int>(GetDlgItemInt(page, id, &isNumber, TRUE));
  return isNumber ? number : earlier;
}

// Without waiting, because a monitor may itself be waiting for its clean-up program.
void AskToReload(const char* windowClass) {
  if (const HWND monitor = FindWindowA(windowClass, nullptr)) SendNotifyMessageA(monitor, WM_RELOAD_SETTINGS, 0, 0);
}

std::vector<diskmon::DriveWatch> FixedDrives() {
  return diskmon::EnumFixedDrives(mw::Module(LoadLibraryA(diskmon::kResourceLibrary)).Get());
}

class ProgramsPage : public SettingsPage {
 public:
  ProgramsPage() : SettingsPage(IDD_PROGRAMS, 0) {}

  void Load(HWND page) override {
    if (const auto key = mw::RegKey::Open(HKEY_CURRENT_USER, eventmon::kCurrentKey)) names_ = key->SubKeys();
    for (const std::string& name : names_) AddChoice(page, IDC_PROGRAMS, name, eventmon::IsTicked(name));
  }

  void OnCommand(HWND page, int id, int /*notification*/) override {
    if (id != IDC_ADD_PROGRAM) return;
    const std::string name(mw::FileNameOf(mw::WindowText(GetDlgItem(page, IDC_NEW_PROGRAM))));
    if (!eventmon::IsUsableName(name)) return;
    const auto listed =
        std::ranges::find_if(names_, [&](const std::string& other) { return mw::SameName(other, name); });
    if (listed == names_.end()) {
      AddChoice(page, IDC_PROGRAMS, names_.emplace_back(name), true);
    } else {
      SendDlgItemMessageA(page, IDC_PROGRAMS, LB_SETSEL, TRUE, listed - names_.begin());
    }
    SetDlgItemTextA(page, IDC_NEW_PROGRAM, "");
  }

  bool Save(HWND page) override {
    bool saved = true;
    for (size_t line = 0; line < names_.size(); ++line) {
      saved &= mw::WriteRegDword(HKEY_CURRENT_USER, mw::JoinPath(eventmon::kCurrentKey, names_[line]),
                                 eventmon::kTickedValue, IsChosen(page, IDC_PROGRAMS, line));
    }
    return saved;
  }

 private:
  std::vector<std::string> names_;
};

class DiskPage : public SettingsPage {
 public:
  DiskPage() : SettingsPage(IDD_DISKS, diskmon::kPropertiesPage) {}

  void Load(HWND page) override {
    diskmon::LoadDriveThresholds(drives_);
    for (const auto& drive : drives_) AddLine(page, IDC_DRIVES, drive.Root());
    SendDlgItemMessageA(page, IDC_DRIVES, LB_SETCURSEL, 0, 0);
    ShowSelected(page);
  }

  void OnCommand(HWND page, int id, int notification) override {
    if (id != IDC_DRIVES || notification != LBN_SELCHANGE) return;
    TakeShown(page);
    ShowSelected(page);
  }

  bool Save(HWND page) override {
    TakeShown(page);
    const bool saved = diskmon::SaveDriveThresholds(drives_);
    AskToReload(diskmon::kWindowClass);
    return saved;
  }

 private:
  void ShowSelected(HWND page) {
    shown_ = SendDlgItemMessageA(page, IDC_DRIVES, LB_GETCURSEL, 0, 0);
    if (shown_ >= drives_.size()) return;
    CheckDlgButton(page, IDC_DRIVE_WATCHED, drives_[shown_].enabled);
    SetDlgItemInt(page, IDC_DRIVE_AMOUNT, drives_[shown_].threshold, TRUE);
  }

  void TakeShown(HWND page) {
    if (shown_ >= drives_.size()) return;
    drives_[shown_].enabled = IsDlgButtonChecked(page, IDC_DRIVE_WATCHED);
    drives_[shown_].threshold = NumberIn(page, IDC_DRIVE_AMOUNT, drives_[shown_].threshold);
  }

  std::vector<diskmon::DriveWatch> drives_ = FixedDrives();
  size_t shown_ = 0;
};

class MemoryPage : public SettingsPage {
 public:
  MemoryPage() : SettingsPage(IDD_MEMORY, reswatch::kPropertiesPage) {}

  void Load(HWND page) override {
    const auto thresholds = reswatch::LoadResourceThresholds();
    for (int row = 0; row < reswatch::kQuantities; ++row) {
      CheckDlgButton(page, IDC_FIRST_WATCHED + row, thresholds[row].enabled);
      SetDlgItemInt(page, IDC_FIRST_AMOUNT + row, thresholds[row].amount, TRUE);
    }
  }

  bool Save(HWND page) override {
    auto thresholds = reswatch::LoadResourceThresholds();
    for (int row = 0; row < reswatch::kQuantities; ++row) {
      thresholds[row] = {IsDlgButtonChecked(page, IDC_FIRST_WATCHED + row) != 0,
                         NumberIn(page, IDC_FIRST_AMOUNT + row, thresholds[row].amount)};
    }
    const bool saved = reswatch::SaveResourceThresholds(thresholds);
    AskToReload(reswatch::kWindowClass);
    return saved;
  }
};

class SmartPage : public SettingsPage {
 public:
  SmartPage() : SettingsPage(IDD_SMART, smartmon::kPropertiesPage) {}

  void Load(HWND page) override {
    CheckDlgButton(page, IDC_SMART_ANY, IsOn(smartmon::kMonitorAnyKey));
    for (const auto& drive : drives_) AddChoice(page, IDC_SMART_DRIVES, drive.Root(), IsOn(KeyOf(drive)));
  }

  bool Save(HWND page) override {
    bool saved = Switch(smartmon::kMonitorAnyKey, IsDlgButtonChecked(page, IDC_SMART_ANY));
    for (size_t line = 0; line < drives_.size(); ++line)
      saved &= Switch(KeyOf(drives_[line]), IsChosen(page, IDC_SMART_DRIVES, line));

    // This monitor reads its settings only when it starts.
    if (const HWND monitor = FindWindowA(smartmon::kWindowClass, nullptr)) {
      SendMessageA(monitor, WM_CLOSE, 0, 0);
      mw::StartNeighbour("mwsmtmon.exe");
    }
    return saved;
  }

 private:
  static std::string KeyOf(const diskmon::DriveWatch& drive) { return smartmon::DriveKey(drive.Root().front()); }
  static bool IsOn(const std::string& key) {
    return GetPrivateProfileIntA(smartmon::kSection, key.c_str(), 1, mw::kSuiteIniFile);
  }
  static bool Switch(const std::string& key, bool on) {
    return WritePrivateProfileStringA(smartmon::kSection, key.c_str(), on ? "1" : "0", mw::kSuiteIniFile);
  }

  std::vector<diskmon::DriveWatch> drives_ = FixedDrives();
};

}  // namespace

std::vector<std::unique_ptr<SettingsPage>> MakePages() {
  std::vector<std::unique_ptr<SettingsPage>> pages;
  pages.push_back(std::make_unique<ProgramsPage>());
  pages.push_back(std::make_unique<DiskPage>());
  pages.push_back(std::make_unique<MemoryPage>());
  pages.push_back(std::make_unique<SmartPage>());
  return pages;
}

}  // namespace mwdesk
