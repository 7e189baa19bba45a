// The manager's folder, lock and clock.
#include "standins/mwprbmgr/storage.h"

#include <algorithm>
#include <bit>

#include "support/file.h"
#include "support/path.h"

namespace {

constexpr DWORD kLongestWaitMilliseconds = 60'000;

std::string FormatLocal(uint64_t time, decltype(GetDateFormatA)* format, DWORD flags) {
  const auto universal = std::bit_cast<FILETIME>(time);
  FILETIME local;
  SYSTEMTIME fields;
  char text[80] = "";
  if (FileTimeToLocalFileTime(&universal, &local) && FileTimeToSystemTime(&local, &fields)) {
    format(LOCALE_USER_DEFAULT, flags, &fields, nullptr, text, sizeof text);
  }
  return text;
}

}  // namespace

std::string StoragePath(std::string_view name) {
  return mw::JoinPath(mw::JoinPath(mw::WindowsFolder(), "Mendwell"), name);
}

bool SaveStoredFile(const std::string& path, std::string_view content) {
  return mw::CreateFolders(std::string(mw::FolderOf(path))) && mw::SaveFile(path, content);
}

StorageLock::StorageLock() : mutex_(CreateMutexA(nullptr, FALSE, "MendwellProblemStorage")) {
  const DWORD result = mutex_ ? WaitForSingleObject(mutex_.Get(), kLongestWaitMilliseconds) : WAIT_FAILED;
  // Files are replaced whole, so an owner that died has left nothing half done.
  held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

StorageLock::~StorageLock() {
  if (held_) ReleaseMutex(mutex_.Get());
}

uint64_t CurrentTime() {
  static uint64_t latest = 0;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  latest = std::max(latest + 1, std::bit_cast<uint64_t>(now));
  return latest;
}

std::string DateText(uint64_t time) { return FormatLocal(time, GetDateFormatA, DATE_SHORTDATE); }

std::string TimeText(uint64_t time) { return FormatLocal(time, GetTimeFormatA, 0); }
