#include "support/file.h"

#include <algorithm>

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

constexpr size_t kLongestPath = MAX_PATH - 1;
constexpr size_t kLongestName = 255;

// Whether the system takes the path, also when it is relative to the current folder.
bool Fits(const std::string& path) { return path.size() <= kLongestPath && !FullPath(path).empty(); }

// `name` in `folder`, in the form of the folder in which the path is short enough for the system: as it is, or with
// its 8.3 names. Empty when neither is.
std::string Reachable(const std::string& folder, const std::string& name) {
  if (name.size() > kLongestName) return "";
  std::string path = JoinPath(folder, name);
  if (Fits(path)) return path;
  path = JoinPath(ShortPath(folder), name);
  return Fits(path) ? path : "";
}

// The names of a file: its long name first, then the name as given and its 8.3 alias, as far as they differ. A file
// that is not there has only the name as given.
std::vector<std::string> NamesOf(const std::string& target) {
  std::vector<std::string> names;
  const auto add = [&](std::string_view name) {
    if (!name.empty() && std::ranges::none_of(names, [&](const std::string& known) { return SameName(known, name); })) {
      names.emplace_back(name);
    }
  };
  WIN32_FIND_DATAA found;
  const SearchHandle search(FindFirstFileA(target.c_str(), &found));
  if (search) add(found.cFileName);
  add(FileNameOf(target));
  if (search) add(found.cAlternateFileName);
  return names;
}

// The side names: "~mw-NAME" and the ending, the only one of earlier versions, and where a path of that does not
// fit, "~mw" and five characters that follow from the name. Two long names in one folder share these once in 33
// million pairs.
std::string LongSideName(std::string_view name, std::string_view ending) {
  return "~mw-" + std::string(name) + std::string(ending);
}

std::string ShortSideName(std::string_view name, std::string_view ending) {
  constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  uint32_t hash = 2166136261;
  for (const char c : FoldCase(name)) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619;
  std::string side = "~mw";
  for (int digit = 0; digit < 5; ++digit, hash >>= 5) side += kDigits[hash & 31];
  return side + std::string(ending);
}

// Side files are named by absolute paths, so that every form of the target's path leads to the same ones.
std::string FolderOfFull(const std::string& target) { return std::string(FolderOf(FullPath(target))); }

// The side file with this ending of a file of this name in `folder`; empty when no name fits. The short name is
// taken only where the long one does not fit, so that no other file's short name is ever looked at beside a file
// whose own side names are long.
std::string SideFile(const std::string& folder, std::string_view name, std::string_view ending) {
  const std::string path = Reachable(folder, LongSideName(name, ending));
  return path.empty() ? Reachable(folder, ShortSideName(name, ending)) : path;
}

// Where a replacement of `target` puts the file with this ending; empty when no name beside it fits.
std::string SidePath(const std::string& target, std::string_view ending) {
  const std::string folder = FolderOfFull(target);
  const std::vector<std::string> names = NamesOf(target);
  return folder.empty() || names.empty() ? "" : SideFile(folder, names.front(), ending);
}

// The full folder of a file and its names, looked up once for all of its side paths.
struct NamesBeside {
  explicit NamesBeside(const std::string& target) : folder(FolderOfFull(target)), names(NamesOf(target)) {}

  std::string folder;
  std::vector<std::string> names;
};

// Every place in which a replacement of the file, by this version or an earlier one, may have left a file with this
// ending, whatever name of the file it went by.
std::vector<std::string> SidePaths(const NamesBeside& file, std::string_view ending) {
  std::vector<std::string> paths;
  if (file.folder.empty()) return paths;
  for (const std::string& name : file.names) {
    std::string path = SideFile(file.folder, name, ending);
    if (!path.empty() && std::ranges::none_of(paths, [&](const std::string& known) { return SameName(known, path); })) {
      paths.push_back(std::move(path));
    }
  }
  return paths;
}

bool IsNotThere(const std::string& path) { return !PathExists(path) && LastErrorIsNotFound(); }

bool IsSameFile(const std::string& left, const std::string& right) {
  if (SameName(left, right)) return true;
  const std::string fullLeft = FullPath(left);
  return !fullLeft.empty() && SameName(LongPath(fullLeft), LongPath(FullPath(right)));
}

// The earlier version of a file is beside it only between the second and the last rename on Windows 9x. Whether it
// was put back, which gives the file its names again.
bool RecoverEarlier(const std::string& target, const NamesBeside& file) {
  bool putBack = false;
  for (const std::string& earlier : SidePaths(file, ".old")) {
    if (!PathExists(earlier)) continue;
    if (IsNotThere(target)) {
      putBack = MoveFileA(earlier.c_str(), target.c_str()) || putBack;
    } else if (IsFile(target)) {
      DeleteFileA(earlier.c_str());
    }
  }
  return putBack;
}

// One that is still being written is open without sharing its deletion, and stays; and so does `keep`.
void RemoveNewVersions(const NamesBeside& file, const std::string& keep) {
  for (const std::string& fresh : SidePaths(file, ".new")) {
    if (keep.empty() || !IsSameFile(fresh, keep)) DeleteFileA(fresh.c_str());
  }
}

// Both, with the file's names looked up again where the first has put the file back.
NamesBeside RecoverSideFiles(const std::string& target, const std::string& keep) {
  NamesBeside file(target);
  if (RecoverEarlier(target, file)) file = NamesBeside(target);
  RemoveNewVersions(file, keep);
  return file;
}

// Where no side name fits, the earlier version waits in the temporary folder, if that is on the same drive, and is
// otherwise deleted first. A kill between the renames can then leave the path empty, but no failure does.
bool SwapWithoutSideNames(const std::string& source, const std::string& target) {
  const std::string temp = TempFolder();
  const bool nearby = !temp.empty() && SameName(RootOf(FullPath(temp)), RootOf(FullPath(target)));
  const std::string earlier = nearby ? UnusedPath(temp) : "";
  if (earlier.empty()) return DeleteFileA(target.c_str()) && MoveFileA(source.c_str(), target.c_str());
  if (!MoveFileA(target.c_str(), earlier.c_str())) return false;
  if (!MoveFileA(source.c_str(), target.c_str())) {
    KeepingLastError([&] { MoveFileA(earlier.c_str(), target.c_str()); });
    return false;
  }
  DeleteFileA(earlier.c_str());
  return true;
}

// Each step can be cut off, and RecoverReplacement then takes the target back to its earlier version: the new one is
// whole only in its place.
bool SwapByRenames(const std::string& source, const std::string& target) {
  const std::string fresh = ReplacementPath(target);
  const std::string earlier = EarlierPath(target);
  if (earlier.empty()) return SwapWithoutSideNames(source, target);
  // Where another writer holds that name, the new file goes in from where it is. Only a kill can then leave it
  // behind.
  const bool moved = !IsSameFile(source, fresh) && MoveFileA(source.c_str(), fresh.c_str());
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

// A new version from another drive is copied in, and must fit where the earlier one is.
bool HasRoomFor(const std::string& source, const std::string& target) {
  const auto needed = File::OpenForReading(source).Size();
  const auto earlier = File::OpenForReading(target).Size();
  const auto space = DiskSpaceOf(target);
  if (needed && earlier && space && *needed <= space->free + *earlier) return true;
  SetLastError(ERROR_DISK_FULL);
  return false;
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
  if (!path_.empty()) file_ = File::Open(path_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW);
  if (!file_) {
    // Another writer of the same file is at work, or no name beside it fits. Only a kill can leave this one behind.
    path_ = UnusedPath(FolderOf(target_));
    if (path_.empty()) path_ = UnusedPath(TempFolder());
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
  std::optional<NamesBeside> file;
  KeepingLastError([&] { file = RecoverSideFiles(target, source); });
  const auto attributes = AttributesOf(target);
  if (!attributes) return MoveFileA(source.c_str(), target.c_str());
  if (*attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // A file renamed to its 8.3 alias would have that for its long name.
  const std::string named = JoinPath(FolderOf(target), file->names.front());
  const bool copies = !SameName(RootOf(FullPath(source)), RootOf(FullPath(target)));
  // Windows 9x renames a running program, but could not delete it afterwards; and a copy would cut short the file of
  // another user.
  const bool mayBeInUse = copies || !IsWindowsNT();
  if ((mayBeInUse && !File::Open(named, GENERIC_WRITE, 0, OPEN_EXISTING)) || (copies && !HasRoomFor(source, named))) {
    return false;
  }
  if (IsWindowsNT()) {
    return MoveFileExA(source.c_str(), named.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
  }
  return SwapByRenames(source, named);
}

std::string ReplacementPath(const std::string& target) { return SidePath(target, ".new"); }

std::string EarlierPath(const std::string& target) { return SidePath(target, ".old"); }

std::string NewVersionPath(const std::string& target) {
  const std::string beside = ReplacementPath(target);
  return beside.empty() ? UnusedPath(TempFolder()) : beside;
}

void RecoverReplacement(const std::string& target) {
  KeepingLastError([&] { RecoverSideFiles(target, ""); });
}

std::string UnusedPath(std::string_view folder, std::string_view extension) {
  // Starting from the thread's identifier keeps two writers in one folder from picking the same name.
  constexpr DWORD kScatter = 2654435761;
  for (DWORD number = GetCurrentThreadId() * kScatter + GetTickCount();; ++number) {
    std::string path = Reachable(std::string(folder), Format("~mw%05lx", number & 0xFFFFF).append(extension));
    if (path.empty() || !PathExists(path)) return path;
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
