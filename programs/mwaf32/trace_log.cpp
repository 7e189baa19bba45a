// The place, the form and the lock of the trace log.
#include "programs/mwaf32/trace_log.h"

#include "support/file.h"
#include "support/path.h"
#include "support/text.h"

namespace af {
namespace {

constexpr char kMutexName[] = "DynalithAFErrorLogMutex";
constexpr char kPathOption[] = "ErrorTraceFile";
constexpr size_t kPathSize = 1024;
constexpr int kFirstYear = 1900;  // the year 2000 is written as 100

std::string EntryText(const LogEntry& entry) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::string text = mw::Format("%02d/%02d/%02d %02d:%02d:%02d\n", now.wMonth, now.wDay, now.wYear - kFirstYear,
                                now.wHour, now.wMinute, now.wSecond);
  const std::string message = entry.id + " " + entry.text;
  text += entry.source.empty() ? message : "ID: " + message + "\nSource: " + entry.source + "\nTarget: " + entry.target;
  return mw::ReplaceAll(text + "\n\n", "\n", "\r\n");
}

mw::Handle OpenLogMutex() {
  mw::Handle mutex(OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, kMutexName));
  if (!mutex) mutex.Reset(CreateMutexA(nullptr, FALSE, kMutexName));
  return mutex;
}

std::string TracePath() {
  char stored[kPathSize];
  AFGetOptionStr(kPathOption, stored, sizeof stored);
  if (*stored) return stored;

  const std::string current = mw::CurrentFolder();
  std::string path = mw::WithBackslash(current.substr(0, current.find_last_of("\\/"))) + "DLAF.log";
  AFSetOptionStr(kPathOption, path.c_str());
  return path;
}

Result Append(const std::string& path, const std::string& text) {
  const auto file = mw::File::Open(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS);
  if (!file) {
    OutputDebugStringA("\r\nCouldn't open log file");
    return kLogNotWritten;
  }
  const auto end = file.Size();
  if (!end || !file.Seek(static_cast<int64_t>(*end))) return kLogNotWritten;
  if (file.Write(text)) return kDone;
  // A full disk may have taken part of the entry, and the next one would continue it.
  if (file.Seek(static_cast<int64_t>(*end))) SetEndOfFile(file.Get());
  return kLogNotWritten;
}

}  // namespace

Result Log(DWORD flags, const LogEntry& entry) {
  if (AFGetOptionInt("ErrorTraceActive", 1) == 0) return kDone;
  const std::string text = EntryText(entry);

  const mw::Handle mutex = OpenLogMutex();
  if (!mutex || WaitForSingleObject(mutex.Get(), INFINITE) == WAIT_FAILED) return kNoLogMutex;
  const mw::ScopeExit release([&] { ReleaseMutex(mutex.Get()); });
  const std::string path = TracePath();
  return flags & kLogToFile ? Append(path, text) : kDone;
}

}  // namespace af
