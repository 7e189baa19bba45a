// The log and its three exports.
#include <new>
#include <string>

#include "common/dllog/dllog.h"
#include "support/file.h"
#include "support/text.h"

namespace {

// Every process that loads the library writes to the log of its current folder, and each new one empties it. Finding
// the end and writing there, and the emptying, take this lock, so that no line lands beyond the end or on another.
constexpr char kLogMutexName[] = "MendwellDllogLogMutex";
// A process that is stopped while it holds the lock must not stop the others' logging for good.
constexpr DWORD kLongestWait = 5000;

mw::Handle logMutex;
mw::File logFile;

class LogLock {
 public:
  LogLock() {
    const DWORD result = logMutex ? WaitForSingleObject(logMutex.Get(), kLongestWait) : WAIT_FAILED;
    held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
  }
  LogLock(const LogLock&) = delete;
  LogLock& operator=(const LogLock&) = delete;
  ~LogLock() {
    if (held_) ReleaseMutex(logMutex.Get());
  }

 private:
  bool held_ = false;
};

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
  if (!logFile || mw::TextOf(text).empty()) return Refuse("Parameter Error in StringToFile");
  try {
    // One write for the whole line, so that it survives a crash and no other thread's line gets into it.
    const std::string line = mw::Format("%d > %s %s\r\n", number, text, secondText ? secondText : "");
    const LogLock lock;
    return logFile.Seek(0, FILE_END) && logFile.Write(line);
  } catch (const std::bad_alloc&) {
    return Refuse("Memory Error in DLLOG");
  }
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    logMutex.Reset(CreateMutexA(nullptr, FALSE, kLogMutexName));
    const LogLock lock;
    logFile = mw::File(OpenTheFile("DLLOG.LOG"));
  }
  if (reason == DLL_PROCESS_DETACH) CloseTheFile(logFile.Release());
  return TRUE;
}
