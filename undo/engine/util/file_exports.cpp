// The DLUTIL_ exports for files, folders and libraries.
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "undo/engine/util/dlutil.h"
#include "undo/engine/util/files.h"
#include "undo/engine/util/path_text.h"
#include "undo/engine/util/registry_path.h"

namespace {

template <typename Result>
Result WithPath(const char* path, Result (*operation)(const std::string&)) {
  return path != nullptr ? mw::Guarded(Result{}, [&] { return operation(path); }) : Result{};
}

// The folder is made current meanwhile, so that what the DLL imports is found beside it.
HMODULE LoadDll(HMODULE module, const char* name) {
  char shared[MAX_PATH] = "";
  DLUTIL_GetSharedFolder(shared, sizeof shared);
  const std::string current = mw::CurrentFolder();
  for (const std::string& folder : {std::string(shared), mw::ModuleFolder(module), current}) {
    const std::string path = undo::WithFinalBackslash(folder) + name;
    if (folder.empty() || !mw::IsFile(path)) continue;
    SetCurrentDirectoryA(folder.c_str());
    const HMODULE loaded = LoadLibraryA(path.c_str());
    SetCurrentDirectoryA(current.c_str());
    return loaded;
  }
  return LoadLibraryA(name);
}

}  // namespace

void WINAPI DLUTIL_SplitRegPath(const char* path, HKEY* root, char* subkey) {
  mw::Guarded([&] {
    const undo::RegistryPath parts = undo::SplitRegistryPath(mw::TextOf(path));
    if (root != nullptr) *root = parts.root;
    mw::CopyText(subkey, MAX_PATH, parts.subkey);
  });
}

BOOL WINAPI DLUTIL_FSEntryExists(const char* path, BOOL wantFolder) {
  if (path == nullptr) return FALSE;
  const auto isWanted = [&](DWORD attributes) {
    return ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == !!wantFolder;
  };
  // A search finds neither the root of a drive nor a path that ends in a backslash.
  if (const DWORD attributes = GetFileAttributesA(path); attributes != INVALID_FILE_ATTRIBUTES) {
    return isWanted(attributes);
  }
  WIN32_FIND_DATAA entry;
  const mw::SearchHandle search(FindFirstFileA(path, &entry));
  for (bool found = static_cast<bool>(search); found; found = FindNextFileA(search.Get(), &entry)) {
    const std::string_view name = entry.cFileName;
    if (name != "." && name != ".." && isWanted(entry.dwFileAttributes)) return TRUE;
  }
  return FALSE;
}

BOOL WINAPI DLUTIL_FileTimeToSZ(const FILETIME* time, char* text, int size) {
  constexpr int kLeastRoomForTime = 6;
  if (time == nullptr || text == nullptr || size <= 0) return FALSE;
  text[0] = '\0';
  FILETIME local;
  SYSTEMTIME parts;
  char date[MAX_PATH];
  char clock[MAX_PATH];
  const bool isFormatted =
      (time->dwLowDateTime != 0 || time->dwHighDateTime != 0) && FileTimeToLocalFileTime(time, &local) &&
      FileTimeToSystemTime(&local, &parts) &&
      GetDateFormatA(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE | DATE_SHORTDATE, &parts, nullptr, date, sizeof date) &&
      GetTimeFormatA(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, &parts, nullptr, clock, sizeof clock);
  if (!isFormatted || lstrlenA(date) + std::max(kLeastRoomForTime, lstrlenA(clock) + 2) > size) return FALSE;
  wsprintfA(text, "%s %s", date, clock);
  return TRUE;
}

BOOL WINAPI DLUTIL_DeleteFile(const char* path) { return WithPath(path, undo::DeleteFileAndTellShell); }

BOOL WINAPI DLUTIL_RemoveDirectory(const char* path) { return WithPath(path, undo::RemoveFolderAndTellShell); }

BOOL WINAPI DLUTIL_CreateAllDirectories(const char* path) { return WithPath(path, undo::CreateFoldersAndTellShell); }

DWORD WINAPI DLUTIL_XSumFile(const char* path) { return WithPath(path, undo::FileChecksum); }

BOOL WINAPI DLUTIL_IsWindowsNT() { return mw::IsWindowsNT(); }

BOOL WINAPI DLUTIL_GetUniqueFile(char* folder, const char* prefix, const char* extension, char* path, DWORD flag) {
  if (folder == nullptr || path == nullptr) return FALSE;
  DLUTIL_TrailingBackSlash(folder, TRUE);
  return mw::Guarded(false, [&] {
    const std::string start(mw::TextOf(prefix));
    const auto created = flag == DLUTIL_UNIQUE_EXTENSION
                             ? undo::CreateUniqueFile(folder, start + ".", "")
                             : undo::CreateUniqueFile(folder, start, "." + std::string(mw::TextOf(extension)));
    mw::CopyText(path, MAX_PATH, created.value_or(""));
    return created.has_value();
  });
}

HMODULE WINAPI DLUTIL_LoadDll(HMODULE module, const char* name) {
  return name != nullptr ? mw::Guarded(nullptr, [&] { return LoadDll(module, name); }) : nullptr;
}
