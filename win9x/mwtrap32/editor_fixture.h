// A program with unsaved work, and the messages that are posted to its window to make it fail or save.
#pragma once

#include <windows.h>

namespace editor {

inline constexpr char kClass[] = "TestEditor";
inline constexpr char kWorkerClass[] = "TestEditorWorker";  // the window of a second thread, which kOpenWorker opens
inline constexpr int kOwnFilterExit = 77;                   // what its own top-level filter ends it with

enum Message : UINT {
  kWrite = WM_APP,  // creates C:\Work\<wParam>.txt
  kViolateAccess,
  kOverflowStack,
  kRaise,  // the exception wParam
  kHang,   // after a kWrite
  kLand,   // in mwloop32
  kOpenWorker,
};

}  // namespace editor
