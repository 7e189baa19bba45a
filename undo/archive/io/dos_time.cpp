// DOS dates and times.
#include "undo/archive/io/dos_time.h"

namespace archive {
namespace {

DosTime ToDos(const SYSTEMTIME& local) {
  return {ArchiveMakeDosDate(local.wMonth, local.wDay, local.wYear),
          static_cast<uint16_t>(local.wHour << 11 | local.wMinute << 5 | local.wSecond / 2)};
}

}  // namespace

DosTime ArchiveFileTimeToDos(const FILETIME& time) {
  FILETIME local;
  SYSTEMTIME fields;
  if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &fields)) return {};
  if (fields.wYear < kFirstDosYear) return ToDos(fields);
  DosTime dos;
  return FileTimeToDosDateTime(&local, &dos.date, &dos.time) ? dos : DosTime{};
}

std::optional<FILETIME> ArchiveDosToFileTime(DosTime time) {
  const WORD date = time.date != 0 ? time.date : ArchiveMakeDosDate(1, 1, kFirstDosYear);
  FILETIME local;
  FILETIME utc;
  if (!DosDateTimeToFileTime(date, time.time, &local) || !LocalFileTimeToFileTime(&local, &utc)) return std::nullopt;
  return utc;
}

FILETIME UnixToFileTime(int64_t seconds) {
  constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;
  constexpr int64_t kTicksPerSecond = 10'000'000;
  const int64_t ticks = (seconds + kSecondsFrom1601To1970) * kTicksPerSecond;
  return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

DosTime CurrentDosTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return ToDos(now);
}

}  // namespace archive
