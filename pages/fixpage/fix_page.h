// The fix page while it is shown.
#pragma once

#include <memory>

#include "pages/faultlist/faultlist.h"
#include "pages/shared/working_page.h"

class FixPage : public mw::PageBase {
 public:
  using PageBase::PageBase;

  // One of the commands of fixpage.h, or a notification of the list.
  void OnCommand(int command);

 private:
  void MakeList();
  void FillList();
  void ShowLevel(const char* heading, MwProblemSeverityLevel level);
  void ShowList();

  bool CanIgnore() const;
  bool CanAutoFix() const;
  void UpdateButtons() const;
  bool RememberSelected() const;
  bool AllSettled() const;

  void FixSelected();
  bool RunSelectedFix();
  void FixAll();

  std::unique_ptr<FaultList> list_;
};
