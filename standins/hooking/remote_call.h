// Loads a DLL into another process and calls one of its exports there.
#pragma once

#include <windows.h>

#include <string>

namespace hooking {

// The export is `DWORD WINAPI function(const char* argument)`. The DLL stays loaded.
struct RemoteCall {
  std::string library;  // a full path; the DLLs that it imports are looked for beside it
  std::string function;
  std::string argument;
};

// Makes the call on a new thread of the process, which may also be one that was created suspended. False when the
// call was not made or has not returned within `timeoutMs`.
bool CallInProcess(DWORD processId, const RemoteCall& call, DWORD timeoutMs);

// Has the first thread of a process that was created suspended make the call once it is resumed, before the program's
// own code. Only the export itself can tell that the call was made.
bool CallAtStart(DWORD processId, HANDLE firstThread, const RemoteCall& call);

}  // namespace hooking
