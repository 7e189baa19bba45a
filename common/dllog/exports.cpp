// The log and its three exports.
#include <new>
#include <string>

#include "common/dllog/dllog.h"
#include "support/file.h"
#include "support/file_lock.h"

namespace {

// Every process that loads the library writes to the log of its current folder, and each new one empties it. Finding
// the end and writing there, and the emptying, take the log's own lock, so that no line lands beyond the end or on
// another, and a writer of one log never waits for the writers of another.
constexpr char kLogName[] = "DLLOG.LOG";
// A process that is stopped while it holds the lock must not stop the others' logging for good. Without the lock a
// line is not written, since the holder may yet write where that line would go.
constexpr DWORD kLongestWait = 5000;

mw::Handle logMutex;
mw::File logFile;

BOOL Refuse(const char* reason) {
  OutputDebugStringA(reason);
  return FALSE;
}

// The line goes whole to the end, or nothing of it stays: a full disk may take half of it, and the next line would
// then continue it.
bool Append(const std::string& line) {
  const auto end = logFile.Size();
  if (!end || !logFile.Seek(static_cast<int64_t>(*end))) return false;
  if (logFile.Write(line)) return true;
  const DWORD error = GetLastError();
  if (logFile.Seek(static_cast<int64_t>(*end))) SetEndOfFile(logFile.Get());
  SetLastError(error);
  return false;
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
  if (!logFile || !text || !*text) return Refuse("Parameter Error in StringToFile");
  try {
    // One write for the whole line, so that it survives a crash and no other thread's line gets into it. The line is
    // put together piece by piece, since a formatted text has a greatest length.
    std::string line = std::to_string(number);
    line.append(" > ").append(text).append(" ").append(secondText ? secondText : "").append("\r\n");
    const mw::MutexHold lock(logMutex.Get(), kLongestWait);
    if (!lock) return Refuse("The log is held by another process.\n");
    return Append(line);
  } catch (const std::bad_alloc&) {
    return Refuse("Memory Error in DLLOG");
  }
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    logMutex = mw::FileMutex("Log", kLogName);
    const mw::MutexHold lock(logMutex.Get(), kLongestWait);
    if (lock) {
      logFile = mw::File(OpenTheFile(kLogName));
    } else {
      // Emptying it now could put the holder's line beyond the end; this start's lines follow the earlier ones instead.
      logFile = mw::File::Open(kLogName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS);
    }
  }
  if (reason == DLL_PROCESS_DETACH) CloseTheFile(logFile.Release());
  return TRUE;
}
