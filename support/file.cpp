#include "support/file.h"

#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace mw {
namespace {

uint64_t Combine(DWORD high, DWORD low) { return uint64_t{high} << 32 | low; }

// Runs a clean-up without disturbing the error that led to it.
template <typename Action>
void KeepingLastError(Action action) {
  const DWORD error = GetLastError();
  action();
  SetLastError(error);
}

std::string SidePath(const std::string& target, std::string_view ending) {
  const std::string_view name = FileNameOf(target);
  return target.substr(0, target.size() - name.size()) + "~mw-" + std::string(name) + std::string(ending);
}

bool IsNotThere(const std::string& path) { return !PathExists(path) && LastErrorIsNotFound(); }

// The earlier version of a file is beside it only between the second and the last rename on Windows 9x.
void RecoverEarlier(const std::string& target) {
  const std::string earlier = EarlierPath(target);
  if (!PathExists(earlier)) return;
  if (IsNotThere(target)) {
    MoveFileA(earlier.c_str(), target.c_str());
  } else if (IsFile(target)) {
    DeleteFileA(earlier.c_str());
  }
}

// Each step can be cut off, and RecoverReplacement then takes the target back to its earlier version: the new one is
// whole only in its place.
bool SwapByRenames(const std::string& source, const std::string& target) {
  // Windows 9x renames a running program, but could not delete it afterwards.
  if (!File::Open(target, GENERIC_WRITE, 0, OPEN_EXISTING)) return false;
  const std::string fresh = ReplacementPath(target);
  const std::string earlier = EarlierPath(target);
  // Where another writer holds that name, or it would be too long, the new file goes in from where it is. Only a kill
  // can then leave it behind.
  const bool moved = !SameName(source, fresh) && MoveFileA(source.c_str(), fresh.c_str());
  const std::string& incoming = moved ? fresh : source;
  const auto undo = [&] {
    if (moved) MoveFileA(fresh.c_str(), source.c_str());
  };
  if (!MoveFileA(target.c_str(), earlier.c_str())) {
    KeepingLastError(undo);
    return false;
  }
  if (!MoveFileA(incoming.c_str(), target.c_str())) {
    KeepingLastError([&] {
      MoveFileA(earlier.c_str(), target.c_str());
      undo();
    });
    return false;
  }
  DeleteFileA(earlier.c_str());
  return true;
}

}  // namespace

File File::Open(const std::string& path, DWORD access, DWORD sharing, DWORD creation, DWORD flags) {
  return File(CreateFileA(path.c_str(), access, sharing, nullptr, creation, flags, nullptr));
}

File File::OpenForReading(const std::string& path) {
  return Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
}

File File::Create(const std::string& path) {
  return Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
}

std::optional<size_t> File::Read(void* buffer, size_t size) const {
  DWORD count = 0;
  if (!ReadFile(Get(), buffer, size, &count, nullptr)) return std::nullopt;
  return count;
}

bool File::Write(const void* data, size_t size) const {
  if (size == 0) return static_cast<bool>(handle_);  // on Windows 9x an empty write would cut the file off
  DWORD count = 0;
  if (!WriteFile(Get(), data, size, &count, nullptr)) return false;
  if (count != size) SetLastError(ERROR_DISK_FULL);
  return count == size;
}

bool File::Seek(int64_t offset, DWORD origin) const {
  auto high = static_cast<LONG>(offset >> 32);
  SetLastError(NO_ERROR);
  const DWORD low = SetFilePointer(Get(), static_cast<LONG>(offset), &high, origin);
  return low != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR;
}

std::optional<uint64_t> File::Size() const {
  DWORD high = 0;
  SetLastError(NO_ERROR);
  const DWORD low = GetFileSize(Get(), &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return std::nullopt;
  return Combine(high, low);
}

std::optional<FILETIME> File::WriteTime() const {
  FILETIME time;
  if (!GetFileTime(Get(), nullptr, nullptr, &time)) return std::nullopt;
  return time;
}

bool File::Close() { return !handle_ || CloseHandle(handle_.Release()); }

Replacement::Replacement(std::string target) : target_(std::move(target)), path_(ReplacementPath(target_)) {
  RecoverReplacement(target_);
  file_ = File::Open(path_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW);
  if (!file_) {
    // Another writer of the same file is at work, or the side name is too long. Only a kill can leave this one behind.
    path_ = UnusedPath(FolderOf(target_));
    file_ = File::Open(path_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW);
  }
  sound_ = static_cast<bool>(file_);
  if (!sound_) path_.clear();
}

Replacement::~Replacement() {
  if (path_.empty()) return;
  KeepingLastError([&] {
    file_.Close();
    DeleteFileA(path_.c_str());
  });
}

bool Replacement::Write(std::string_view data) {
  sound_ = sound_ && file_.Write(data);
  return sound_;
}

bool Replacement::Commit() {
  const DWORD kept = AttributesOf(target_).value_or(0) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  sound_ = sound_ && FlushFileBuffers(file_.Get()) && file_.Close() && SwapIn(path_, target_);
  if (!sound_) return false;
  path_.clear();
  if (kept) SetFileAttributesA(target_.c_str(), kept | FILE_ATTRIBUTE_ARCHIVE);
  return true;
}

bool SaveFile(const std::string& path, std::string_view content) {
  Replacement replacement(path);
  return replacement.Write(content) && replacement.Commit();
}

bool SwapIn(const std::string& source, const std::string& target) {
  if (SameName(source, ReplacementPath(target))) {
    RecoverEarlier(target);
  } else {
    RecoverReplacement(target);
  }
  const auto attributes = AttributesOf(target);
  if (!attributes) return MoveFileA(source.c_str(), target.c_str());
  if (*attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  if (IsWindowsNT()) return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
  return SwapByRenames(source, target);
}

std::string ReplacementPath(const std::string& target) { return SidePath(target, ".new"); }

std::string EarlierPath(const std::string& target) { return SidePath(target, ".old"); }

void RecoverReplacement(const std::string& target) {
  KeepingLastError([&] {
    RecoverEarlier(target);
    // One that is still being written is open without sharing its deletion, and stays.
    DeleteFileA(ReplacementPath(target).c_str());
  });
}

std::string UnusedPath(std::string_view folder, std::string_view extension) {
  // Starting from the thread's identifier keeps two writers in one folder from picking the same name.
  constexpr DWORD kScatter = 2654435761;
  for (DWORD number = GetCurrentThreadId() * kScatter + GetTickCount();; ++number) {
    std::string path = JoinPath(folder, Format("~mw%05lx", number & 0xFFFFF).append(extension));
    if (!PathExists(path)) return path;
  }
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const File file = File::OpenForReading(path);
  const auto size = file ? file.Size() : std::nullopt;
  if (!size) return std::nullopt;
  std::string content;
  if (*size >= content.max_size()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return std::nullopt;
  }
  content.resize(*size);
  const auto count = file.Read(content.data(), content.size());
  if (!count) return std::nullopt;
  content.resize(*count);
  return content;
}

bool LastErrorIsNotFound() { return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND; }

std::optional<DWORD> AttributesOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

bool PathExists(const std::string& path) { return AttributesOf(path).has_value(); }

bool IsFile(const std::string& path) {
  return !(AttributesOf(path).value_or(FILE_ATTRIBUTE_DIRECTORY) & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::string& path) { return AttributesOf(path).value_or(0) & FILE_ATTRIBUTE_DIRECTORY; }

bool CreateFolders(const std::string& path) {
  if (IsFolder(path)) return true;
  const std::string parent(FolderOf(path));
  if (!parent.empty() && parent.size() < path.size() && !CreateFolders(parent)) return false;
  if (!FileNameOf(path).empty() && CreateDirectoryA(path.c_str(), nullptr)) return true;
  // A path that ends in "." or ".." names a folder that is there by now, which the system will not create again.
  bool isThere = false;
  KeepingLastError([&] { isThere = IsFolder(path); });
  return isThere;
}

bool RemoveFile(const std::string& path) {
  const auto attributes = AttributesOf(path);
  if (!attributes) return LastErrorIsNotFound();
  if (!(*attributes & FILE_ATTRIBUTE_READONLY)) return DeleteFileA(path.c_str());

  SetFileAttributesA(path.c_str(), *attributes & ~FILE_ATTRIBUTE_READONLY);
  if (DeleteFileA(path.c_str())) return true;
  KeepingLastError([&] { SetFileAttributesA(path.c_str(), *attributes); });
  return false;
}

bool RemoveTree(const std::string& folder) {
  if (!PathExists(folder)) return LastErrorIsNotFound();
  for (const auto& entry : ListFolder(folder)) {
    const std::string path = JoinPath(folder, entry.name);
    if (!entry.IsFolder()) {
      RemoveFile(path);
    } else if (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      RemoveDirectoryA(path.c_str());  // the link goes, and what it leads to stays
    } else {
      RemoveTree(path);
    }
  }
  return RemoveDirectoryA(folder.c_str());
}

std::vector<FolderEntry> ListFolder(const std::string& folder, std::string_view pattern) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAA found;
  const SearchHandle search(FindFirstFileA(JoinPath(folder, pattern).c_str(), &found));
  if (!search) return entries;
  do {
    const std::string_view name = found.cFileName;
    if (name == "." || name == "..") continue;
    entries.push_back({std::string(name), found.dwFileAttributes, Combine(found.nFileSizeHigh, found.nFileSizeLow),
                       found.ftLastWriteTime});
  } while (FindNextFileA(search.Get(), &found));
  return entries;
}

std::optional<DiskSpace> DiskSpaceOf(const std::string& path) {
  const std::string root(RootOf(WithBackslash(FullPath(path))));
  if (root.empty()) return std::nullopt;

  // The first Windows 95 has only the older call, which stops counting at 2 GB.
  if (const auto getSpace = SystemCall<decltype(GetDiskFreeSpaceExA)>("kernel32.dll", "GetDiskFreeSpaceExA")) {
    ULARGE_INTEGER available, total, unused;
    if (!getSpace(root.c_str(), &available, &total, &unused)) return std::nullopt;
    return DiskSpace{available.QuadPart, total.QuadPart};
  }
  DWORD sectors, sectorSize, freeClusters, clusters;
  if (!GetDiskFreeSpaceA(root.c_str(), &sectors, &sectorSize, &freeClusters, &clusters)) return std::nullopt;
  const uint64_t clusterSize = uint64_t{sectors} * sectorSize;
  return DiskSpace{freeClusters * clusterSize, clusters * clusterSize};
}

}  // namespace mw
