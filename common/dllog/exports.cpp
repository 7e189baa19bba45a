// The log and its three exports.
#include <new>
#include <string>

#include "common/dllog/dllog.h"
#include "support/file.h"
#include "support/text.h"

namespace {

mw::File logFile;

BOOL Refuse(const char* reason) {
  OutputDebugStringA(reason);
  return FALSE;
}

}  // namespace

void WINAPI CloseTheFile(HANDLE file) {
  if (!mw::File(file).Close()) OutputDebugStringA("Could not close the log file.\n");
}

HANDLE WINAPI OpenTheFile(const char* name) {
  if (!name) return INVALID_HANDLE_VALUE;
  const HANDLE file = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    for (const char* piece : {"Could not create a log file for", name, ".\n"}) OutputDebugStringA(piece);
  }
  return file;
}

BOOL WINAPI StringToFile(HANDLE /*ignored*/, const char* text, const char* secondText, int number) {
  if (mw::TextOf(text).empty()) return Refuse("Parameter Error in StringToFile");
  try {
    // One write for the whole line, so that it survives a crash and no other thread's line gets into it.
    return logFile.Write(mw::Format("%d > %s %s\r\n", number, text, secondText ? secondText : ""));
  } catch (const std::bad_alloc&) {
    return Refuse("Memory Error in DLLOG");
  }
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) logFile = mw::File(OpenTheFile("DLLOG.LOG"));
  if (reason == DLL_PROCESS_DETACH) CloseTheFile(logFile.Release());
  return TRUE;
}
