// The detail page while it is shown.
#pragma once

#include "pages/shared/working_page.h"
#include "problems/fixes/mwsollb/mwsollb.h"
#include "support/released.h"

class DetailPage : public mw::PageBase {
 public:
  using PageBase::PageBase;

  // Shows the remembered problem. After a failure the page has no list.
  bool Show(SolutionListCallback callback);

  // One of the commands of detailpage.h, or a notification of the list.
  void OnCommand(int command);

 private:
  bool IsOpen() const;
  bool CanAutoFix() const;
  void UpdateControls() const;
  void Fix(bool automatic, const char* failure);
  bool RunSelectedSolution(bool automatic);

  mw::Released<MwSolutionListBox> list_;
};
