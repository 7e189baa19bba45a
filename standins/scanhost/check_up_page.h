// The page that runs the checks. A complete check-up goes on to the summary; any other says why it is not.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "interfaces/mwprbmgr.h"
#include "pages/shared/working_page.h"
#include "standins/scanhost/findings.h"

class CheckUpPage final : public mw::PageBase, private CheckUpListener {
 public:
  using PageBase::PageBase;

  void Run();

 private:
  void OnStatus(const char* text, int checksDone, int checkCount) override;
  void OnCheckFailed(const char* name) override;
  bool IsCancelled() override;

  CheckUpResult RunChecks();
  void ShowOutcome(CheckUpResult result) const;
  void Say(UINT headline, const std::string& note) const;

  std::vector<std::string> failedChecks_;
  std::optional<FindingsByCheck> findings_;
  int runningCheck_ = -1;
};
