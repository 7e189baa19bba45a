// Files and folders, and replacing a file so that no failure can lose it. After a failure GetLastError tells why.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/handle.h"

namespace mw {

// An open file; false when it could not be opened.
class File {
 public:
  File() = default;
  explicit File(HANDLE handle) : handle_(handle) {}

  static File Open(const std::string& path, DWORD access, DWORD sharing, DWORD creation,
                   DWORD flags = FILE_ATTRIBUTE_NORMAL);
  static File OpenForReading(const std::string& path);  // others may read and write meanwhile
  static File Create(const std::string& path);          // empties an existing file

  explicit operator bool() const { return static_cast<bool>(handle_); }
  HANDLE Get() const { return handle_.Get(); }
  HANDLE Release() { return handle_.Release(); }

  // The number of bytes read, which is less than `size` only at the end of the file.
  std::optional<size_t> Read(void* buffer, size_t size) const;
  bool ReadExactly(void* buffer, size_t size) const { return Read(buffer, size) == size; }

  // A short write, as Windows 9x reports a full disk, is a failure.
  bool Write(const void* data, size_t size) const;
  bool Write(std::string_view data) const { return Write(data.data(), data.size()); }

  bool Seek(int64_t offset, DWORD origin = FILE_BEGIN) const;
  std::optional<uint64_t> Size() const;
  std::optional<FILETIME> WriteTime() const;
  bool Close();

 private:
  Handle handle_;
};

// A file that is written beside its target and takes the target's place only when it is whole. Until Commit succeeds
// the target is untouched, and the new file goes away with this object; a killed writer leaves it to
// RecoverReplacement.
class Replacement {
 public:
  explicit Replacement(std::string target);
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();

  // False once the file could not be created or a write has failed; Commit then fails too.
  explicit operator bool() const { return sound_; }
  const File& Content() const { return file_; }
  bool Write(std::string_view data);

  // The target keeps its hidden and system attributes. A read-only target is refused.
  bool Commit();

 private:
  std::string target_;
  std::string path_;
  File file_;
  bool sound_ = false;
};

// Replaces or creates a file through a Replacement.
bool SaveFile(const std::string& path, std::string_view content);

// Renames `source` to `target`, which may exist but must not be read-only or in use. On NT that is one step. On 9x it
// takes up to three renames: the new file to ReplacementPath(target) where it is not there yet, the old one to
// EarlierPath(target), and the new one into its place; the old one is deleted last. What a failure leaves is put back
// at once, and what a kill leaves is put back by RecoverReplacement, which this calls first. Where no side name fits,
// the old one waits in the temporary folder instead, and only there can a kill leave the path empty for good. A
// `source` on another drive is copied, when the target's drive has room for it.
bool SwapIn(const std::string& source, const std::string& target);

// The names beside a file that its replacement passes through: "~mw-NAME.new" is the new version while it is written
// and until it takes the file's place, and "~mw-NAME.old" is the earlier version while Windows 9x swaps the two. Where
// a path of that name would be too long for the system, they are "~mw" and five characters that follow from NAME,
// with the same endings, and the folder may be given in its 8.3 form. They follow from the file's long name, so that
// whoever next uses the file, under any of its names, can tell what a killed writer left. Empty where even the short
// ones do not fit, as beside a short name in a deep folder of 8.3 names.
std::string ReplacementPath(const std::string& target);
std::string EarlierPath(const std::string& target);

// Where a new version of `target` is written before SwapIn puts it in place: ReplacementPath(target), or where that
// is empty, a new name in the temporary folder.
std::string NewVersionPath(const std::string& target);

// Puts a target back in the state of a replacement that never began or that has finished: an empty path gets its
// earlier version back, and the side files go, under the names of this version and of earlier ones. A new version is
// never taken for whole while the target is there. Call it before reading or writing a file that a replacement may
// have been cut off on; it leaves alone a new version that is still being written.
void RecoverReplacement(const std::string& target);

// A path in `folder` that nothing has yet, with a short name and the given extension; the folder may be given in its
// 8.3 form. Empty when the folder is too deep for any name.
std::string UnusedPath(std::string_view folder, std::string_view extension = ".tmp");

std::optional<std::string> ReadWholeFile(const std::string& path);

// Whether the call that has just failed did so only because the file or its folder is not there.
bool LastErrorIsNotFound();

std::optional<DWORD> AttributesOf(const std::string& path);
bool PathExists(const std::string& path);  // a file or a folder
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);

// Creates every level that is missing.
bool CreateFolders(const std::string& path);

// Deletes a file, a read-only one too. A file that is not there counts as deleted.
bool RemoveFile(const std::string& path);

// Deletes a folder with all that is in it.
bool RemoveTree(const std::string& folder);

struct FolderEntry {
  std::string name;
  DWORD attributes;
  uint64_t size;
  FILETIME writeTime;

  bool IsFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

// What matches the pattern, without "." and "..".
std::vector<FolderEntry> ListFolder(const std::string& folder, std::string_view pattern = "*");

struct DiskSpace {
  uint64_t free;
  uint64_t total;
};

// Of the drive on which `path` lies or would lie.
std::optional<DiskSpace> DiskSpaceOf(const std::string& path);

}  // namespace mw
