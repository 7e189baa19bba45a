// A WATCHSRV.VXD for tests, which lets the test program answer every call.
#include "support/system.h"

extern "C" BOOL WINAPI ScriptedControl(HANDLE, DWORD code, void* input, DWORD, void* output, DWORD, DWORD*,
                                       OVERLAPPED*) {
  using Answer = BOOL(DWORD code, void* input, void* output);
  return mw::FindExport<Answer>(GetModuleHandleA(nullptr), "AnswerDriverCall")(code, input, output);
}
