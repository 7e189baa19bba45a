// The pages: what the user sees of each monitor's settings.
#include "standins/mwdesk/pages.h"

#include <algorithm>

#include "standins/mwdesk/monitor_settings.h"
#include "standins/mwdesk/resource.h"
#include "support/path.h"
#include "support/text.h"
#include "support/window.h"

namespace mwdesk {
namespace {

// The numbers by which the monitors ask for their pages.
constexpr int kProgramsPage = 0;
constexpr int kDiskPage = 3;
constexpr int kMemoryPage = 5;
constexpr int kSmartPage = 7;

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

std::string Root(char letter) { return std::string(1, letter) + ":\\"; }

class ProgramsPage : public SettingsPage {
 public:
  ProgramsPage() : SettingsPage(IDD_PROGRAMS, kProgramsPage) {}

  void Load(HWND page) override {
    names_ = ReadWatchedNames();
    for (const WatchedName& name : names_) AddChoice(page, IDC_PROGRAMS, name.name, name.ticked);
  }

  void OnCommand(HWND page, int id, int /*notification*/) override {
    if (id != IDC_ADD_PROGRAM) return;
    // An applet's name may hold a slash, as in "Add/Remove Programs", so only a typed folder is taken away.
    const std::string typed = mw::WindowText(GetDlgItem(page, IDC_NEW_PROGRAM));
    const std::string name(mw::Trim(std::string_view(typed).substr(typed.find_last_of('\\') + 1)));
    if (!IsUsableName(name)) return;
    const auto listed =
        std::ranges::find_if(names_, [&](const WatchedName& other) { return mw::EqualNoCase(other.name, name); });
    if (listed == names_.end()) {
      names_.push_back({name, true});
      AddChoice(page, IDC_PROGRAMS, name, true);
    } else {
      SendDlgItemMessageA(page, IDC_PROGRAMS, LB_SETSEL, TRUE, listed - names_.begin());
    }
    SetDlgItemTextA(page, IDC_NEW_PROGRAM, "");
  }

  // The event monitor reads the list at every launch, so it needs no word.
  bool Save(HWND page) override {
    for (size_t line = 0; line < names_.size(); ++line) names_[line].ticked = IsChosen(page, IDC_PROGRAMS, line);
    return WriteWatchedNames(names_);
  }

 private:
  std::vector<WatchedName> names_;
};

class DiskPage : public SettingsPage {
 public:
  DiskPage() : SettingsPage(IDD_DISKS, kDiskPage) {}

  void Load(HWND page) override {
    drives_ = ReadDriveThresholds();
    if (!drives_) {
      SetDlgItemTextA(page, IDC_DISK_NOTE, "The disk space monitor is not installed.");
      for (const int id : {IDC_DRIVES, IDC_DRIVE_WATCHED, IDC_DRIVE_AMOUNT}) EnableWindow(GetDlgItem(page, id), FALSE);
      return;
    }
    for (const DriveThreshold& drive : *drives_) AddLine(page, IDC_DRIVES, Root(drive.letter));
    SendDlgItemMessageA(page, IDC_DRIVES, LB_SETCURSEL, 0, 0);
    ShowSelected(page);
  }

  void OnCommand(HWND page, int id, int notification) override {
    if (id != IDC_DRIVES || notification != LBN_SELCHANGE) return;
    TakeShown(page);
    ShowSelected(page);
  }

  bool Save(HWND page) override {
    if (!drives_) return true;
    TakeShown(page);
    const bool saved = WriteDriveThresholds(*drives_);
    ReloadDiskMonitor();
    return saved;
  }

 private:
  void ShowSelected(HWND page) {
    shown_ = SendDlgItemMessageA(page, IDC_DRIVES, LB_GETCURSEL, 0, 0);
    if (shown_ >= drives_->size()) return;
    CheckDlgButton(page, IDC_DRIVE_WATCHED, (*drives_)[shown_].enabled);
    SetDlgItemInt(page, IDC_DRIVE_AMOUNT, (*drives_)[shown_].threshold, TRUE);
  }

  void TakeShown(HWND page) {
    if (shown_ >= drives_->size()) return;
    DriveThreshold& drive = (*drives_)[shown_];
    drive.enabled = IsDlgButtonChecked(page, IDC_DRIVE_WATCHED) != 0;
    drive.threshold = NumberIn(page, IDC_DRIVE_AMOUNT, drive.threshold);
  }

  std::optional<std::vector<DriveThreshold>> drives_;
  size_t shown_ = 0;
};

class MemoryPage : public SettingsPage {
 public:
  MemoryPage() : SettingsPage(IDD_MEMORY, kMemoryPage) {}

  void Load(HWND page) override {
    const ResourceThresholds thresholds = ReadResourceThresholds();
    for (int row = 0; row < kQuantities; ++row) {
      CheckDlgButton(page, IDC_FIRST_WATCHED + row, thresholds[row].enabled);
      SetDlgItemInt(page, IDC_FIRST_AMOUNT + row, thresholds[row].amount, TRUE);
    }
  }

  bool Save(HWND page) override {
    ResourceThresholds thresholds = ReadResourceThresholds();
    for (int row = 0; row < kQuantities; ++row) {
      const int amount = NumberIn(page, IDC_FIRST_AMOUNT + row, thresholds[row].amount);
      thresholds[row] = {IsDlgButtonChecked(page, IDC_FIRST_WATCHED + row) != 0,
                         row == kMemory ? amount : std::min(amount, 100)};
    }
    const bool saved = WriteResourceThresholds(thresholds);
    ReloadResourceMonitor();
    return saved;
  }
};

class SmartPage : public SettingsPage {
 public:
  SmartPage() : SettingsPage(IDD_SMART, kSmartPage) {}

  void Load(HWND page) override {
    CheckDlgButton(page, IDC_SMART_ANY, ReadSmartSwitch(kSmartMonitorAny));
    for (const char letter : drives_)
      AddChoice(page, IDC_SMART_DRIVES, Root(letter), ReadSmartSwitch(SmartDriveKey(letter)));
  }

  bool Save(HWND page) override {
    bool saved = WriteSmartSwitch(kSmartMonitorAny, IsDlgButtonChecked(page, IDC_SMART_ANY) != 0);
    for (size_t line = 0; line < drives_.size(); ++line) {
      saved &= WriteSmartSwitch(SmartDriveKey(drives_[line]), IsChosen(page, IDC_SMART_DRIVES, line));
    }
    RestartSmartMonitor();
    return saved;
  }

 private:
  std::vector<char> drives_ = FixedDrives();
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
