// The server's minimised main window: it loads and prints pages, and decides when the server ends.
#pragma once

#include <optional>
#include <set>

#include "programs/shared/main_dialog.h"
#include "programs/webprint/web_browser.h"

namespace webprint {

class CWebPrintDlgAutoProxy;

class CWebPrintDlg : public mw::MainDialog {
 public:
  CWebPrintDlg();
  ~CWebPrintDlg() override;

  void PrintFile(BSTR path, bool prompt);
  void Shutdown();

  // The object that a client holds; null once it is released.
  void SetProxy(CWebPrintDlgAutoProxy* proxy);

 private:
  // While one of these runs, the server has work in hand.
  struct Timer {
    UINT_PTR id;
    UINT milliseconds;
  };
  static constexpr Timer kAnswerTimer{1000, 500};      // lets the answer to Shutdown reach the client
  static constexpr Timer kLoadingTimer{2000, 30'000};  // a page that never comes must not keep the server for ever
  static constexpr Timer kPrintTimer{3000, 2000};      // lets the loaded page settle
  static constexpr Timer kSpoolingTimer{4000, 4000};   // the document goes on printing after its command has returned

  bool OnInit() override;
  void OnCommand(int id, int notification) override;
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPageLoaded();
  void OnTimer(UINT_PTR id);

  void Start(Timer timer);
  void Stop(UINT_PTR id);
  void Print();
  void EndWhenDone();

  std::optional<CWebBrowser> browser_;
  CWebPrintDlgAutoProxy* proxy_ = nullptr;
  std::set<UINT_PTR> timers_;
  int printCommands_ = 0;  // under way: calls keep arriving while the print dialog is open
  bool prompt_ = true;
  bool closed_ = false;
  bool shutDown_ = false;
};

}  // namespace webprint
