// What a check-up leaves for a problem report: the checks that found problems, in the escalation-info store's record
// "CHECKUP" of this process.
#pragma once

#include <string>
#include <vector>

#include "interfaces/mwprbmgr.h"

// Follows the checks of one check-up, and tells which of them added problems to the manager's list.
class FindingsByCheck {
 public:
  explicit FindingsByCheck(MwProblemMgr& manager) : manager_(manager) {}

  // The check of that name has begun, and so the one before it has ended.
  void OnCheckBegun(const std::string& name);
  // The last check that began has ended.
  void OnCheckUpEnded();

  // In the order in which they ran.
  const std::vector<std::string>& Finders() const { return finders_; }
  int Found() const { return found_; }

 private:
  int CountListed() const;

  MwProblemMgr& manager_;
  std::string running_;
  int listedBefore_ = 0;
  int found_ = 0;
  std::vector<std::string> finders_;
};

// Adds the record "CHECKUP", or brings it up to date. Its first name, which a report takes for the component that the
// user has trouble with, names the checks that found problems; it is empty when none did.
bool RecordCheckUp(const FindingsByCheck& findings);
