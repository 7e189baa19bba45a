// The summary page's entry.
#include "interfaces/scanhost.h"
#include "pages/shared/report_printer/report_printer.h"
#include "pages/shared/trace.h"
#include "pages/summarypage/problem_report.h"
#include "pages/summarypage/summary.h"
#include "pages/summarypage/summarypage.h"
#include "support/system.h"

namespace {

void ChooseView(ViewMode mode) {
  CheckUpPersistence& persistence = CheckUpPersistence::values();
  persistence.viewMode = mode;
  persistence.selected = {};
}

void PrintReport(HWND page) {
  MwProblemMgr* manager = CheckUpState::values().manager;
  if (manager) mw::PrintReportText(page, mw::ThisModule(), ProblemReport(*manager));
}

void OnCommand(HWND page, int command) {
  switch (command) {
    case AF_OCX_ACTIVATE:
      mw::Trace("[SummaryPage] AF_OCX_ACTIVATE.\n");
      ShowSummary(page);
      return;
    case AF_OCX_DEACTIVATE:
      return mw::Trace("[SummaryPage] AF_OCX_DEACTIVATE.\n");
    case summarypage::kViewCritical:
      return ChooseView(ViewMode::Critical);
    case summarypage::kViewPotential:
      return ChooseView(ViewMode::Potential);
    case summarypage::kViewTips:
      return ChooseView(ViewMode::Tips);
    case summarypage::kViewCriticalAndPotential:
      return ChooseView(ViewMode::CriticalAndPotential);
    case summarypage::kPrintReport:
      return PrintReport(page);
  }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  return reason != DLL_PROCESS_ATTACH || mw::RegisterFrameworkMessage();
}

int WINAPI DLAFNotifyProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  mw::Guarded([&] { OnCommand(page, mw::PageCommand(message, wParam)); });
  return 0;
}
