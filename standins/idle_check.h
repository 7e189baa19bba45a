// A problem check that examines nothing, and says so.
#pragma once

#include "problems/model/problem_dll.h"
#include "support/system.h"

// It answers that it did not run, also when the list holds what other checks have found.
inline int IdleCheck(HWND window, HGLOBAL* problems, const char* subject) {
  const MW_List* list = LockProblemList(problems);
  if (!list) return kCheckHasNoList;
  mw::Guarded([&] { SendStatusText(window, (std::string(subject) + ": not examined").c_str()); });
  FinishCheck(problems, *list, kCheckStopped);
  return kCheckStopped;
}
