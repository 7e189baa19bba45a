// dlundo's exports for difference files: trees of changes to files, the registry and INI files.
//
// A file is used by one thread at a time. Adding to it may move it, so those functions take the address of the
// caller's handle variable; a handle read before such a call must not be used after it.
// Code inside dlundo uses the class DifFile (dif_file.h) instead.
#pragma once

#include <windows.h>

#include "undo/engine/progress_message.h"
#include "undo/engine/store/archive_header.h"
#include "undo/engine/store/dif_record.h"

using DifHandle = struct DifDataArea*;
struct DifFindHandle;

/// Sent during a registry snapshot: p1 is the percentage done, p3 the key. The answer 0 cancels.
constexpr DWORD MAKEDIF_EVT_REGSNAP_PROGRESS = 70;

extern "C" {

/// An empty file in memory. The low 16 bits of both sizes must be nonzero. Null on failure.
DifHandle WINAPI MAKEDIF_CreateFile(DWORD initialKb, DWORD growthKb);

/// Null when the file cannot be read whole or is damaged.
DifHandle WINAPI MAKEDIF_OpenFile(const char* path);

/// MAKEDIF_OK or MAKEDIF_ERR_FAILED. A failure leaves an earlier file of that name whole.
DWORD WINAPI MAKEDIF_SaveFile(DifHandle file, const char* path);

/// Frees the file without saving it.
DWORD WINAPI MAKEDIF_CloseFile(DifHandle file);

/// Fills the MAKEDIF_HEADER_ parts that are asked for and leaves the rest of `header` alone.
DWORD WINAPI MAKEDIF_GetHeader(DifHandle file, DWORD parts, ArchiveHeader* header);

/// Starts a search and delivers its first record; null when nothing matches. The filters may be null.
/// - A `path` that ends in a backslash is a plain prefix ("C:\A\" also finds "C:\AB\x"), any other path must match
///   whole, and a bare name matches the record's own name.
/// - `section` and `name` apply to searches for values and entries that have a path.
/// Files come first, then the registry, then INI files; a container is followed by its leaves and then by its
/// containers, each sorted by name. A record whose names do not fit a DifRecord is not delivered.
/// The variable `*file` must outlive the search. The caller frees each record's value data (FreeValueData).
DifFindHandle* WINAPI MAKEDIF_FindFirst(DifHandle* file, DWORD kinds, DWORD states, const char* path,
                                        const char* section, const char* name, DifRecord* record);
BOOL WINAPI MAKEDIF_FindNext(DifFindHandle* search, DifRecord* record);
BOOL WINAPI MAKEDIF_FindClose(DifFindHandle* search);

/// Adds a folder, file, key, value, section or entry with the containers above it. A record of the same name is merged
/// with it: the earliest old data and the latest new data stay, and what was added and then deleted is cancelled.
/// Registry paths are mapped by DLUTIL_SplitRegPath, so a user's own hive must be named "HKEY_USERS\<SID>".
/// MAKEDIF_ERR_EXISTS: a section or leaf was there and nothing was merged. `node` may be null.
DWORD WINAPI MAKEDIF_AddRecord(DifHandle* file, const DifRecord* record, DifOffset* node, DWORD unused);

/// Functions that take a node offset refuse one that is not a node of the file with MAKEDIF_ERR_FAILED, and change
/// nothing.

/// Cancels a record.
DWORD WINAPI MAKEDIF_RemoveRecord(DifHandle file, DifOffset node);

/// Revives the record if it was cancelled, and gives it the MAKEDIF_PART_ parts and caller word 1 of `record`.
DWORD WINAPI MAKEDIF_ModifyRecord(DifHandle* file, DifOffset node, DWORD parts, const DifRecord* record, BOOL merge);

/// Adds a key by its path or, with a `parent` key, by its own name. `node` may be null.
DWORD WINAPI MAKEDIF_ReportRegKey(DifHandle* file, DWORD state, const char* keyPath, DifOffset parent, DifOffset* node);

/// Adds a value to the key node `key` or, when that is 0, to the key at `keyPath`. The data and `node` may be null.
DWORD WINAPI MAKEDIF_ReportRegValue(DifHandle* file, DWORD state, const char* keyPath, const char* valueName,
                                    const DifValueData* oldData, const DifValueData* newData, DifOffset key,
                                    DifOffset* node);

/// Saves every key and value below the null-terminated list of `roots` (null: the user's hive and HKEY_LOCAL_MACHINE).
/// Returns 0, ERROR_PATH_NOT_FOUND, ERROR_DISK_FULL (the drive lacks the room that this snapshot takes, and nothing is
/// written), ERROR_CANNOT_MAKE, ERROR_OUTOFMEMORY, MAKEDIF_ERR_FAILED (no or bad roots) or ERROR_CANCELLED (what was
/// read until then is saved all the same, where there is room). `callback` may be null.
DWORD WINAPI MAKEDIF_CreateRegSnapshot(ProgressCallback callback, DWORD callerValue, const char* snapshotPath,
                                       const char* const* roots);

/// Records the sections and entries of an INI file as present, under `recordedPath` when that is not null.
/// True when there was at least one entry.
BOOL WINAPI MAKEDIF_TakeIniSnapshot(const char* iniPath, const char* recordedPath, DifHandle* snapshot);

/// Adds what differs between two INI snapshots to `changes`. Returns 0, or the result of the first addition that fails.
DWORD WINAPI MAKEDIF_ComputeDifIni(DifHandle* earlier, DifHandle* later, DifHandle* changes);

}  // extern "C"
