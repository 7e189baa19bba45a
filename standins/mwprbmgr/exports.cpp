// The exports of MWPRBMGR.
#include "interfaces/mwprbmgr.h"
#include "standins/mwprbmgr/checks.h"
#include "standins/mwprbmgr/manager.h"
#include "support/system.h"

MwProblemMgr* WINAPI CreateProblemMgr() {
  return mw::Guarded(nullptr, [] { return &Manager::Instance(); });
}

MwProblem* WINAPI CreateMwProblem() {
  return mw::Guarded(nullptr, [] { return Manager::Instance().NewProblem().release(); });
}

BOOL WINAPI RegisterProblemCheck(const char* name, const char* library, const char* entry, int level) {
  if (!name || !library || !entry) return FALSE;
  return mw::Guarded(false, [&] { return RegisterCheck({name, library, entry, level}); });
}

namespace {

ProblemElem* problemBeingFixed = nullptr;

}  // namespace

ProblemElem* WINAPI GetProblemBeingFixed() { return problemBeingFixed; }

void WINAPI SetProblemBeingFixed(ProblemElem* problem) { problemBeingFixed = problem; }

BOOL WINAPI UnregisterProblemCheck(const char* name) {
  return name && mw::Guarded(false, [&] { return UnregisterCheck(name); });
}
