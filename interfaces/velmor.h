// The interface of VELMOR.DLL, the uninstall product's file database: it knows which programs use which files.
// The library is loaded by name. Everything runs on the calling thread, which must dispatch messages while an update
// or a generation is under way.
#pragma once

#include <windows.h>

#include <cstddef>

namespace velmor {

// The product's folder is the value kProductValue of mw::kInstalledKey.
inline constexpr char kProductValue[] = "Clearaway";
inline constexpr char kLibraryName[] = "VELMOR.DLL";
inline constexpr char kDatabaseName[] = "Files.dtb";

// How much a scan looks at.
inline constexpr DWORD kModePrograms = 1;
inline constexpr DWORD kModeProgramsAndLibraries = 3;

// What a callback is told, and what its `item` and `total` then are.
enum Notice : WORD {
  kFinished = 1,       // `item` is the result, 0 for success. The database may be closed within this call.
  kProgress = 2,       // `item` of `total` are done; 0 announces the count. For a query: the database is readable.
  kScanning = 16,      // `item` is a folder's name.
  kExamining = 17,     // `item` is a program's name.
  kWorking = 18,       // `item` is the name of whatever else is worked on.
  kMayScanDrive = 19,  // `item` is a drive's root; answer kScanDrive or kSkipDrive.
  kLinkedFile = 1286,  // `item` is a FileEntry.
};

enum Answer : DWORD { kGoOn = 0, kStop = 1, kScanDrive = 2, kSkipDrive = 3 };

using Callback = DWORD(WINAPI*)(WORD notice, ULONG_PTR item, DWORD total);

// A program that uses the file that was asked about.
struct FileEntry {
  char reserved[45];
  char name[256];
  char folder[MAX_PATH];
};
static_assert(offsetof(FileEntry, name) == 45 && offsetof(FileEntry, folder) == 301);

class Database;

}  // namespace velmor

// Each function returns 0 for success, else a Windows error code.
extern "C" {

DWORD WINAPI VELMOR_CreateFileDataBase(velmor::Database** database);
DWORD WINAPI VELMOR_LoadFileDataBase(velmor::Database* database, const char* path);
DWORD WINAPI VELMOR_CloseFileDataBase(velmor::Database* database);

// These two start a scan, which always ends with kFinished, also when it could not be started. `exceptions` names a
// text file of folders to leave out, one a line; it need not exist.
DWORD WINAPI VELMOR_UpdateFileDataBase(velmor::Database* database, velmor::Callback progress, const char* exceptions,
                                       DWORD mode);
DWORD WINAPI VELMOR_GenerateFileDataBase(velmor::Database* database, velmor::Callback progress, const char* path,
                                         const char* exceptions, DWORD mode);

// Sends kProgress when the database file is readable, kLinkedFile for each program that uses `file` until the answer
// is kStop, and kFinished.
DWORD WINAPI VELMOR_GetLinkedFiles(const char* databasePath, const char* file, velmor::Callback report);

// Looking programs up in a loaded database: the first with that file name, the next with the same name, and where one
// lies. ERROR_NO_MORE_ITEMS when there is none.
DWORD WINAPI VELMOR_FindFileEntryName(velmor::Database* database, const char* name, DWORD* index);
DWORD WINAPI VELMOR_GetNextOccurance(velmor::Database* database, DWORD* index);
DWORD WINAPI VELMOR_GetFileEntryInfo(velmor::Database* database, DWORD index, velmor::FileEntry* entry);
}
