// Unique names, comparisons of contents, and the operations of which the shell must hear.
#include "undo/engine/util/files.h"

#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "support/file.h"
#include "undo/engine/util/checksum.h"
#include "undo/engine/util/path_text.h"

namespace undo {
namespace {

constexpr size_t kBlockSize = 64 * 1024;
constexpr std::string_view kCodeDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";

bool TellShellIf(bool happened, LONG event, const std::string& path) {
  if (happened) SHChangeNotify(event, SHCNF_PATHA, path.c_str(), nullptr);
  return happened;
}

// Creating is the test for a free name, so two programs cannot both take the same one.
std::optional<std::string> CreateUnique(const std::string& start, std::string_view end,
                                        bool (*create)(const std::string&)) {
  constexpr size_t kBase = kCodeDigits.size();
  for (size_t number = 0; number < kBase * kBase * kBase; ++number) {
    const std::string code{kCodeDigits[number / kBase / kBase], kCodeDigits[number / kBase % kBase],
                           kCodeDigits[number % kBase]};
    const std::string path = start + code + std::string(end);
    if (path.size() >= MAX_PATH) break;
    if (create(path)) return path;
    if (!mw::PathExists(path)) break;
  }
  return std::nullopt;
}

}  // namespace

bool CopyFileAndTellShell(const std::string& source, const std::string& target) {
  return TellShellIf(CopyFileA(source.c_str(), target.c_str(), FALSE), SHCNE_CREATE, target);
}

bool DeleteFileAndTellShell(const std::string& path) {
  return TellShellIf(DeleteFileA(path.c_str()), SHCNE_DELETE, path);
}

bool RemoveFolderAndTellShell(const std::string& path) {
  return TellShellIf(RemoveDirectoryA(path.c_str()), SHCNE_RMDIR, path);
}

bool CreateFoldersAndTellShell(const std::string& path) {
  const std::string_view parent = FolderPart(path);
  if (parent.empty() || mw::IsFolder(path)) return true;
  CreateFoldersAndTellShell(std::string(WithoutFinalBackslash(parent)));
  return TellShellIf(CreateDirectoryA(path.c_str(), nullptr), SHCNE_MKDIR, path) || mw::IsFolder(path);
}

std::optional<DifFileData> FileDataOf(const std::string& path) {
  WIN32_FIND_DATAA info;
  const mw::SearchHandle search(FindFirstFileA(path.c_str(), &info));
  if (!search || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
  return DifFileData{.writeTime = info.ftLastWriteTime,
                     .sizeLow = info.nFileSizeLow,
                     .sizeHigh = info.nFileSizeHigh,
                     .attributes = info.dwFileAttributes,
                     .creationTime = info.ftCreationTime};
}

bool SetFileTimes(const std::string& path, const FILETIME& creation, const FILETIME& lastWrite) {
  const DWORD attributes = mw::AttributesOf(path).value_or(0);
  const bool isReadOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (isReadOnly) SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  mw::File file = mw::File::Open(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
  const bool isSet = file && SetFileTime(file.Get(), &creation, nullptr, &lastWrite);
  file.Close();
  if (isReadOnly) SetFileAttributesA(path.c_str(), attributes);
  return isSet;
}

std::optional<std::string> CreateUniqueFolder(std::string_view path, std::string_view prefix) {
  return CreateUnique(std::string(FolderPart(path)).append(prefix), "",
                      [](const std::string& folder) { return CreateDirectoryA(folder.c_str(), nullptr) != FALSE; });
}

std::optional<std::string> CreateUniqueFile(std::string_view folder, std::string_view prefix, std::string_view suffix) {
  return CreateUnique(WithFinalBackslash(folder).append(prefix), suffix, [](const std::string& file) {
    return static_cast<bool>(mw::File::Open(file, GENERIC_READ, FILE_SHARE_READ, CREATE_NEW, FILE_ATTRIBUTE_ARCHIVE));
  });
}

uint32_t FileChecksum(const std::string& path) {
  const mw::File file = mw::File::Open(path, GENERIC_READ, 0, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN);
  std::vector<char> block(kBlockSize);
  uint32_t sum = 0;
  while (const size_t size = file ? file.Read(block.data(), block.size()).value_or(0) : 0) {
    sum += BlockChecksum(block.data(), size);
  }
  return sum;
}

bool IsEmptyFile(const std::string& path) {
  const mw::File file = mw::File::OpenForReading(path);
  return file && file.Size() == 0u;
}

bool HaveSameContents(const std::string& first, const std::string& second) {
  const mw::File left = mw::File::OpenForReading(first);
  const mw::File right = mw::File::OpenForReading(second);
  if (!left || !right || left.Size() != right.Size()) return false;
  std::vector<char> leftBlock(kBlockSize);
  std::vector<char> rightBlock(kBlockSize);
  while (const auto size = left.Read(leftBlock.data(), kBlockSize)) {
    if (*size == 0) return true;
    if (!right.ReadExactly(rightBlock.data(), *size) || leftBlock != rightBlock) break;
  }
  return false;
}

}  // namespace undo
