// The exports of VELMOR. A scan runs from a timer, so that the caller's dialog stays alive; one runs at a time.
#include <memory>
#include <new>
#include <utility>

#include "interfaces/velmor.h"
#include "standins/velmor/scan.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace velmor {

class Database {
 public:
  std::string path;
  ProgramList list;
};

namespace {

constexpr DWORD kSliceMilliseconds = 100;

struct RunningScan {
  Database* database;
  Scan scan;
  UINT_PTR timer = 0;

  ~RunningScan() { KillTimer(nullptr, timer); }
};

std::unique_ptr<RunningScan> running;

std::optional<DWORD> RunSlice(Scan& scan) {
  std::optional<DWORD> result;
  for (const DWORD start = GetTickCount(); !result && GetTickCount() - start < kSliceMilliseconds;)
    result = scan.Step();
  return result;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  const auto result = running ? mw::Guarded(ERROR_OUTOFMEMORY, [] { return RunSlice(running->scan); }) : std::nullopt;
  if (!result) return;
  const Callback progress = running->scan.Progress();
  if (*result == ERROR_SUCCESS) running->database->list = running->scan.TakeList();
  running.reset();
  progress(kFinished, *result, 0);
}

DWORD StartScan(Database* database, Callback progress, const char* exceptions, DWORD mode) {
  if (progress == nullptr) return ERROR_INVALID_PARAMETER;
  const DWORD result = mw::Guarded(ERROR_OUTOFMEMORY, [&]() -> DWORD {
    if (database == nullptr || database->path.empty()) return ERROR_INVALID_PARAMETER;
    if (running) return ERROR_BUSY;
    running.reset(new RunningScan{
        database, {database->list, database->path, progress, std::string(mw::TextOf(exceptions)), mode}});
    running->timer = SetTimer(nullptr, 0, 1, OnTimer);
    if (running->timer == 0) running.reset();
    return running ? ERROR_SUCCESS : ERROR_NO_SYSTEM_RESOURCES;
  });
  if (result != ERROR_SUCCESS) progress(kFinished, result, 0);
  return result;
}

// An analysis asks about thousands of files, so the database is read again only when it has changed.
const std::optional<ProgramList>& CachedList(const std::string& path) {
  static std::string cachedPath;
  static std::optional<ProgramList> list;
  static FILETIME cachedTime;
  const FILETIME time = mw::File::OpenForReading(path).WriteTime().value_or(FILETIME{});
  if (!list || cachedPath != path || CompareFileTime(&time, &cachedTime) != 0) {
    list = ProgramList::Load(path);
    cachedPath = path;
    cachedTime = time;
  }
  return list;
}

FileEntry EntryOf(const std::string& program) {
  FileEntry entry{};
  mw::CopyText(entry.name, mw::FileNameOf(program));
  mw::CopyText(entry.folder, mw::FolderOf(program));
  return entry;
}

DWORD ReportUsers(const std::string& databasePath, const std::string& file, Callback report) {
  const auto& list = CachedList(databasePath);
  if (!list) return ERROR_FILE_CORRUPT;
  report(kProgress, 0, 0);
  for (const std::string& program : list->UsersOf(file)) {
    const FileEntry entry = EntryOf(program);
    if (report(kLinkedFile, reinterpret_cast<ULONG_PTR>(&entry), 0) == kStop) break;
  }
  return ERROR_SUCCESS;
}

DWORD FindFrom(const Database& database, size_t first, std::string_view name, DWORD& index) {
  for (size_t next = first; next < database.list.All().size(); ++next) {
    if (mw::SameName(mw::FileNameOf(database.list.All()[next].path), name)) {
      index = next;
      return ERROR_SUCCESS;
    }
  }
  return ERROR_NO_MORE_ITEMS;
}

}  // namespace
}  // namespace velmor

using namespace velmor;

DWORD WINAPI VELMOR_CreateFileDataBase(Database** database) {
  if (database == nullptr) return ERROR_INVALID_PARAMETER;
  *database = new (std::nothrow) Database;
  return *database != nullptr ? ERROR_SUCCESS : ERROR_OUTOFMEMORY;
}

DWORD WINAPI VELMOR_LoadFileDataBase(Database* database, const char* path) {
  if (database == nullptr || path == nullptr) return ERROR_INVALID_PARAMETER;
  return mw::Guarded(ERROR_OUTOFMEMORY, [&]() -> DWORD {
    auto list = ProgramList::Load(path);
    if (list) *database = {path, std::move(*list)};
    return list ? ERROR_SUCCESS : ERROR_FILE_CORRUPT;
  });
}

DWORD WINAPI VELMOR_CloseFileDataBase(Database* database) {
  if (running && running->database == database) running.reset();
  delete database;
  return ERROR_SUCCESS;
}

DWORD WINAPI VELMOR_UpdateFileDataBase(Database* database, Callback progress, const char* exceptions, DWORD mode) {
  return StartScan(database, progress, exceptions, mode);
}

DWORD WINAPI VELMOR_GenerateFileDataBase(Database* database, Callback progress, const char* path,
                                         const char* exceptions, DWORD mode) {
  if (database != nullptr) mw::Guarded([&] { *database = {std::string(mw::TextOf(path)), {}}; });
  return StartScan(database, progress, exceptions, mode);
}

DWORD WINAPI VELMOR_GetLinkedFiles(const char* databasePath, const char* file, Callback report) {
  if (databasePath == nullptr || file == nullptr || report == nullptr) return ERROR_INVALID_PARAMETER;
  const DWORD result = mw::Guarded(ERROR_OUTOFMEMORY, [&] { return ReportUsers(databasePath, file, report); });
  report(kFinished, result, 0);
  return result;
}

DWORD WINAPI VELMOR_FindFileEntryName(Database* database, const char* name, DWORD* index) {
  if (database == nullptr || name == nullptr || index == nullptr) return ERROR_INVALID_PARAMETER;
  return mw::Guarded(ERROR_OUTOFMEMORY, [&] { return FindFrom(*database, 0, name, *index); });
}

DWORD WINAPI VELMOR_GetNextOccurance(Database* database, DWORD* index) {
  if (database == nullptr || index == nullptr || *index >= database->list.All().size()) return ERROR_INVALID_PARAMETER;
  const std::string_view name = mw::FileNameOf(database->list.All()[*index].path);
  return mw::Guarded(ERROR_OUTOFMEMORY, [&] { return FindFrom(*database, *index + 1, name, *index); });
}

DWORD WINAPI VELMOR_GetFileEntryInfo(Database* database, DWORD index, FileEntry* entry) {
  if (database == nullptr || entry == nullptr || index >= database->list.All().size()) return ERROR_INVALID_PARAMETER;
  *entry = EntryOf(database->list.All()[index].path);
  return ERROR_SUCCESS;
}
