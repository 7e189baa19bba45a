// The records of the check-up, and the commands of its page.
#include "interfaces/scanhost.h"
#include "pages/shared/page.h"
#include "pages/shared/working_page.h"
#include "standins/scanhost/check_up_page.h"
#include "support/path.h"
#include "support/system.h"

namespace {

constexpr int kRunChecks = 100;
constexpr int kCancel = 101;

mw::WorkingPage<CheckUpPage> current;

// The host unloads a page's libraries when it shows the next page. This also keeps the problem manager.
template <class Record>
Record& LastingRecord() {
  [[maybe_unused]] static const HMODULE neverFreed = LoadLibraryA(mw::ModulePath(mw::ThisModule()).c_str());
  static Record record = {};
  return record;
}

void OnCommand(HWND page, int command) {
  switch (command) {
    case AF_OCX_ACTIVATE:
      return current.Activate(page);
    case AF_OCX_DEACTIVATE:
      return current.Deactivate();
    case kRunChecks:
      return current.Run(&CheckUpPage::Run);
    case kCancel:
      return RequestCancel();
  }
}

}  // namespace

CheckUpState& CheckUpState::values() { return LastingRecord<CheckUpState>(); }

CheckUpPersistence& CheckUpPersistence::values() { return LastingRecord<CheckUpPersistence>(); }

int WINAPI DLAFNotifyProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  mw::Guarded([&] { OnCommand(page, mw::PageCommand(message, wParam)); });
  return 0;
}
