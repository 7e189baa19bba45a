// The contract between the problem manager and a problem library: its checks, its fixes and their status messages.
//
// A library describes each of its problems in a resource (problem_description.rh), which names the fixes, and makes
// its checks known with RegisterProblemCheck (interfaces/mwprbmgr.h). All entries are exported under undecorated
// names, run on the caller's thread and let no exception out.
#pragma once

#include <windows.h>

#include <memory>
#include <utility>

#include "interfaces/mwputl32.h"
#include "problems/model/problem.h"

// The results of a check.
inline constexpr int kCheckStopped = 0;  // it met bad data and has found no problem
inline constexpr int kCheckRan = 1;
inline constexpr int kCheckHasNoList = 2;

// A check adds what it finds to the list in `*problemList`, each problem id once, and leaves out what the ignore list
// holds (mwlma32.h). It stores the id that it looked up in the problem's `ignoreId`, so that Ignore enters that id.
using ProblemCheckEntry = int(WINAPI*)(HWND statusWindow, HGLOBAL* problemList, DWORD reserved);

// A fix answers 1 when it has fixed the problem, else 0, also for a NULL problem. It works on all detail items when
// the problem's `fixScope` is kGroupFix, and otherwise on the one whose text is the problem's `causer`. It logs each
// change with ProblemElem::LogFixOperation. A condition has the same form, changes nothing, and answers 1 if it holds.
using ProblemFixEntry = int(WINAPI*)(HWND owner, DWORD reserved1, DWORD reserved2, DWORD reserved3,
                                     ProblemElem* problem);

// The form of the export ReturnCommonResStrForIndex, which fills the problem's `commonString`.
using CommonStringEntry = char*(WINAPI*)(ProblemElem* problem, int index);

inline constexpr UINT kStatusStringMessage = WM_USER + 0x66;  // wParam: a module; lParam: a string id in it
inline constexpr UINT kStatusTextMessage = WM_USER + 0x68;    // wParam: 0; lParam: the text

inline void SendStatusString(HWND statusWindow, HMODULE module, UINT stringId) {
  SendMessageA(statusWindow, kStatusStringMessage, reinterpret_cast<WPARAM>(module), stringId);
}

inline void SendStatusText(HWND statusWindow, const char* text) {
  SendMessageA(statusWindow, kStatusTextMessage, 0, reinterpret_cast<LPARAM>(text));
}

// Ends a check that got `list` from LockProblemList(problemList): unlocks the list and hands an empty one back.
// Returns the check's result, which is `ownResult` unless the list holds a problem.
inline int FinishCheck(HGLOBAL* problemList, const MW_List& list, int ownResult) {
  const bool empty = list.list_empty();
  GlobalUnlock(*problemList);
  if (!empty) return kCheckRan;
  UnlockProblemList(problemList);
  return ownResult;
}

// Destroys the list in the block with its problems, frees the block and clears the slot. The problem-class library has
// no such service, so each caller compiles this one.
inline void FreeProblemList(HGLOBAL* slot) {
  MW_List* list = slot && *slot ? LockProblemList(slot) : nullptr;
  if (!list) return;
  std::destroy_at(list);
  GlobalUnlock(*slot);
  GlobalFree(std::exchange(*slot, nullptr));
}
