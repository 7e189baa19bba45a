// The archive engine as its callers see it: the Et4 exports of dlundo.
//
// The engine is not reentrant and takes no locks: callers run one call at a time. All names are in the ANSI code page.
// Results are the codes of result_code.h. An archive handle is the file handle of the open archive; an operation may
// replace it, so callers keep one variable per archive and always pass its address.
//
// Include and exclude lists are names or wildcard patterns separated by blanks, with double quotes around a name that
// holds a blank. Switch strings (at most 127 characters) are described in switches.h.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "undo/archive/result_code.h"

namespace archive {

// Modes of Et4ZipOpen: one of the first four, with any of the last two.
inline constexpr int32_t kOpenOrCreate = 0;  // For update where kind and file allow; re-creates a file below 22 bytes.
inline constexpr int32_t kOpenRead = 1;
inline constexpr int32_t kOpenUpdate = 2;
inline constexpr int32_t kOpenCreate = 3;
inline constexpr int32_t kOpenShared = 0x8;
inline constexpr int32_t kOpenLongNames = 0x100;

enum class Operation : uint16_t {
  Zipping = 0,
  Unzipping = 1,
  Deleting = 2,
  Testing = 3,
  Indexing = 4,
  Uudecoding = 5,
  Skipped = 6,
  None = 0xFFFF,
};

enum class RecordKind : uint16_t { Notice = 0, Question = 1, Progress = 2 };

// The `code` of a question.
inline constexpr int16_t kAskInsertDisk = 1;
inline constexpr int16_t kAskOverwrite = 2;
inline constexpr int16_t kAskInsertLastDisk = 3;

// What a hook answers. The answer to a progress record is ignored: a hook stops the work with ArchiveRequestAbort.
inline constexpr int16_t kAnswerOk = 1;
inline constexpr int16_t kAnswerCancel = 2;
inline constexpr int16_t kAnswerYes = 6;
inline constexpr int16_t kAnswerNo = 7;
inline constexpr int16_t kAnswerYesToAll = 106;
inline constexpr int16_t kAnswerNotHandled = -10000;  // The engine's own message box answers.

}  // namespace archive

#pragma pack(push, 2)
// A progress report, an error notice or a question.
struct CPrintRecord {
  char archiveName[MAX_PATH];
  char itemName[MAX_PATH];  // The output path while extracting, otherwise the stored name.
  archive::Operation operation;
  uint32_t itemSize;
  uint32_t itemDone;
  uint32_t packedSize;
  uint16_t methodCode;
  uint16_t reserved1;
  uint32_t reserved2;
  archive::RecordKind kind;
  int16_t code;  // A result code in a notice, one of kAsk... in a question.
  uint16_t diskNumber;
};
#pragma pack(pop)
static_assert(sizeof(CPrintRecord) == 548 && offsetof(CPrintRecord, operation) == 520 &&
              offsetof(CPrintRecord, itemSize) == 522 && offsetof(CPrintRecord, methodCode) == 534 &&
              offsetof(CPrintRecord, reserved2) == 538 && offsetof(CPrintRecord, kind) == 542 &&
              offsetof(CPrintRecord, diskNumber) == 546);

struct ExtendedCPrintInfo {
  uint16_t dosDate;  // Of the entry being extracted.
  uint16_t dosTime;
  uint32_t bytesDone;  // Of all the files that Et4Zip collected.
  uint32_t bytesInAll;
};
static_assert(sizeof(ExtendedCPrintInfo) == 12);

using CPrintHook = int16_t(WINAPI*)(CPrintRecord record);

extern "C" {

// Opens an archive; ".ZIP" is appended to a name without an extension. `*handle` is INVALID_HANDLE_VALUE on failure.
int16_t WINAPI Et4ZipOpen(const char* archiveName, int32_t mode, HANDLE* handle);

// Closes an archive, and deletes it when this open created it and it has no entries. An unknown handle is ignored.
void WINAPI Et4ZipClose(HANDLE* handle);

// Adds, replaces or deletes entries. A failure leaves the archive and every source file as they were. kItemsSkipped
// says that the archive was written but some file did not go in; "-M" never deletes such a file. Hidden and system
// files are taken only with "-WHS", and names are matched and stored in their 8.3 form unless "-.L" or "-.LR" is given.
// With "-.#", `include` is two strings, one behind the other: a path, and the name to store (empty: the file's own).
int16_t WINAPI Et4Zip(HANDLE* handle, const char* include, const char* exclude, const char* switches);

// Extracts or tests the matching entries. `outputName`, unless null or empty, is the exact path to write.
// With records off an existing file is always kept, and that counts as success. An entry that cannot be a file in the
// destination, or would come out as a file that an earlier entry of the call has written, is refused by a notice, the
// others still come out, and the result is kItemsSkipped.
int16_t WINAPI Et4UnZip(HANDLE* handle, const char* folder, const char* outputName, const char* include,
                        const char* exclude, const char* switches);

// Opens an archive for reading, extracts and closes it.
int16_t WINAPI Et4QUnZip(const char* archiveName, const char* folder, const char* include, const char* switches);

// Sets the comment of the entries that match one of `names`; a null or empty comment removes it.
int16_t WINAPI Et4ZipNewFileComment(HANDLE* handle, const char* names, const char* comment);

// Switches records on or off. While they are off, as at first, nothing is shown and the hook is not called: a notice
// skips its item, an existing file is kept and a request for another disk is cancelled.
void WINAPI Et4SetCPrint(uint16_t on);

// Installs the hook that answers records in place of the engine's message boxes; null removes it.
void WINAPI Et4CPrintHook(CPrintHook hook);

// Copies up to `length` bytes of the current ExtendedCPrintInfo and returns how many.
int16_t WINAPI Et4ExtendedCPrintInfo(int16_t length, void* buffer);

// Whether long loops look at the thread's message queue (they never dispatch). Returns the new state, 1 or 0.
int16_t WINAPI Et4SetDoEvents(uint16_t on);

}  // extern "C"

// For callers inside dlundo; not exported.

// The percentage of `total` that is still to do; 0 when there is no total.
int16_t ArchivePercentLeft(int32_t total, int32_t done);

// Makes the running operation end with kAborted at its next step.
void ArchiveRequestAbort();
