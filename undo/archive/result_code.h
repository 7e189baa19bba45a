// The 16-bit results of the archive engine, and the exception that carries one to the export that returns it.
#pragma once

#include <cstdint>

namespace archive {

inline constexpr int16_t kOk = 0;
inline constexpr int16_t kUnknownKind = -1;
inline constexpr int16_t kDamaged = -2;  // No end record, or a header that is missing or malformed.
inline constexpr int16_t kUnknownMethod = -3;
inline constexpr int16_t kAborted = -4;
inline constexpr int16_t kNothingToDo = -7;
inline constexpr int16_t kItemsSkipped = -8;  // The operation finished, but not for every file or entry.
inline constexpr int16_t kBadSwitch = -9;
inline constexpr int16_t kWriteFailed = -10;
inline constexpr int16_t kReadFailed = -11;
inline constexpr int16_t kTextTooLong = -18;
inline constexpr int16_t kNoFilesNamed = -19;
inline constexpr int16_t kSwitchConflict = -20;
inline constexpr int16_t kTooManyEntries = -21;
inline constexpr int16_t kBadDate = -22;
inline constexpr int16_t kWrongOpenMode = -23;
inline constexpr int16_t kWrongPassword = -24;
inline constexpr int16_t kCrcMismatch = -25;
inline constexpr int16_t kNotForThisKind = -26;
inline constexpr int16_t kDamagedShortEndRecord = -29;
inline constexpr int16_t kFileNotFound = 102;
inline constexpr int16_t kFolderFailed = 103;
inline constexpr int16_t kAccessDenied = 105;
inline constexpr int16_t kBadHandle = 106;
inline constexpr int16_t kOutOfMemory = 108;

// Thrown inside the engine for whatever ends an operation. It never leaves an export.
struct Error {
  int16_t code;
};

}  // namespace archive
