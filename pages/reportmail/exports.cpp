// The entries of the mail and trouble-ticket page. It builds the form; the host sends it.
#include "pages/reportmail/report_page.h"
#include "pages/reportmail/resource.h"
#include "pages/shared/form.h"
#include "pages/shared/host_shell.h"
#include "pages/shared/page.h"
#include "support/text.h"

using namespace mw;

namespace {

constexpr int kHelpCommand = 101;
constexpr int kSendCommand = 3000;

ReportPage report;
FormCursor cursor;

void OnCommand(HWND page, int command) {
  switch (command) {
    case AF_OCX_ACTIVATE:
      return report.Activate(page);
    case AF_OCX_DEACTIVATE:
      cursor.Restore();
      return report.Deactivate();
    case kHelpCommand:
      return ShowTicketHelp();
    case kSendCommand:
      return SendHostCommand(halostage::kSubmitForm);
  }
}

}  // namespace

int WINAPI DLAFNotifyProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  Guarded([&] { OnCommand(page, PageCommand(message, wParam)); });
  return 0;
}

void RetrievePostData(char** out) {
  cursor.Show(IDC_BUILDING_CURSOR);
  if (!out) return;
  *out = Guarded(nullptr, [] {
    const auto form = report.BuildForm();
    return form ? DuplicateText(*form) : nullptr;
  });
}
