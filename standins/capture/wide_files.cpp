// Reads, compares and names files through the wide calls.
#include "standins/capture/wide_files.h"

#include <algorithm>
#include <cwchar>

#include "standins/hooking/native_api.h"
#include "support/handle.h"

namespace capture {
namespace {

using hooking::Native;

constexpr NTSTATUS kNoMoreFiles = static_cast<NTSTATUS>(0x80000006);
constexpr NTSTATUS kNoSuchFile = static_cast<NTSTATUS>(0xC000000F);
constexpr NTSTATUS kNameNotFound = static_cast<NTSTATUS>(0xC0000034);
constexpr NTSTATUS kPathNotFound = static_cast<NTSTATUS>(0xC000003A);
constexpr NTSTATUS kDeletePending = static_cast<NTSTATUS>(0xC0000056);
constexpr DWORD kLastingAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr DWORD kListingBlockSize = 4 * 1024;
constexpr DWORD kCompareBlockSize = 64 * 1024;

FILETIME ToFileTime(LARGE_INTEGER time) { return {time.LowPart, static_cast<DWORD>(time.HighPart)}; }

UNICODE_STRING Counted(std::wstring_view text) {
  const auto size = static_cast<USHORT>(text.size() * sizeof(wchar_t));
  return {size, size, const_cast<wchar_t*>(text.data())};
}

void AppendNames(const std::vector<BYTE>& listing, std::vector<std::wstring>& names) {
  for (size_t offset = 0; offset < listing.size();) {
    const auto& entry = *reinterpret_cast<const FILE_DIRECTORY_INFORMATION*>(&listing[offset]);
    const std::wstring_view name(entry.FileName, entry.FileNameLength / sizeof(wchar_t));
    if (name != L"." && name != L"..") names.emplace_back(name);
    offset = entry.NextEntryOffset != 0 ? offset + entry.NextEntryOffset : listing.size();
  }
}

// A file or a folder.
mw::Handle OpenToRead(std::wstring_view path) {
  return mw::Handle(Native().createFile(Extended(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

bool ReadBlock(const mw::Handle& file, std::vector<BYTE>& block) {
  block.resize(kCompareBlockSize);
  DWORD size = 0;
  const bool read = file && ReadFile(file.Get(), block.data(), kCompareBlockSize, &size, nullptr);
  block.resize(size);
  return read;
}

}  // namespace

bool FileState::LooksLike(const FileState& other) const {
  return kind == other.kind && size.QuadPart == other.size.QuadPart &&
         CompareFileTime(&writeTime, &other.writeTime) == 0 &&
         (attributes & kLastingAttributes) == (other.attributes & kLastingAttributes);
}

FileState ReadFileState(std::wstring_view path) {
  std::wstring nativePath = Extended(path);
  nativePath[1] = L'?';  // "\\?\" is "\??\" to the kernel.
  UNICODE_STRING name = Counted(nativePath);
  OBJECT_ATTRIBUTES attributes = {sizeof attributes, nullptr, &name, OBJ_CASE_INSENSITIVE, nullptr, nullptr};
  FILE_NETWORK_OPEN_INFORMATION found = {};
  const NTSTATUS status = Native().queryFullAttributesFile(&attributes, &found);
  if (status == kNoSuchFile || status == kNameNotFound || status == kPathNotFound || status == kDeletePending) {
    return {};
  }
  if (!NT_SUCCESS(status)) return {.kind = FileState::Kind::Unknown};
  const bool isFolder = (found.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return {.kind = isFolder ? FileState::Kind::Folder : FileState::Kind::File,
          .attributes = found.FileAttributes,
          .creationTime = ToFileTime(found.CreationTime),
          .writeTime = ToFileTime(found.LastWriteTime),
          .size = {.QuadPart = static_cast<ULONGLONG>(found.EndOfFile.QuadPart)}};
}

std::wstring Extended(std::wstring_view path) {
  return path.starts_with(L'\\') ? std::wstring(LR"(\\?\UNC)").append(path.substr(1))
                                 : std::wstring(LR"(\\?\)").append(path);
}

std::wstring Folded(std::wstring_view text) {
  std::wstring folded(text);
  if (std::ranges::any_of(text, [](wchar_t c) { return c > 0x7F; })) {
    Native().mapString(LOCALE_SYSTEM_DEFAULT, LCMAP_UPPERCASE, text.data(), text.size(), folded.data(), folded.size());
    return folded;
  }
  // Nearly every path is plain ASCII, and the watched program waits for this.
  for (wchar_t& c : folded) {
    c = c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c;
  }
  return folded;
}

std::wstring WithListedName(std::wstring_view path) {
  const size_t backslash = path.rfind(L'\\');
  const auto names = ListNames(path.substr(0, backslash), path.substr(backslash + 1));
  return names && names->size() == 1 ? std::wstring(path.substr(0, backslash + 1)) + names->front()
                                     : std::wstring(path);
}

std::wstring WithLongNames(std::wstring_view path) {
  std::wstring result(path);
  for (size_t tilde = result.find(L'~'); tilde != result.npos;) {
    const size_t nameEnd = std::min(result.find(L'\\', tilde), result.size());
    const std::wstring listed = WithListedName(std::wstring_view(result).substr(0, nameEnd));
    result.replace(0, nameEnd, listed);
    tilde = result.find(L'~', listed.size());
  }
  return result;
}

// FindFirstFile does not share the right to delete, so it cannot list a folder that is open for being renamed.
std::optional<std::vector<std::wstring>> ListNames(std::wstring_view folder, std::wstring_view pattern) {
  const mw::Handle handle = OpenToRead(std::wstring(folder) + L'\\');
  if (!handle) return std::nullopt;
  UNICODE_STRING mask = Counted(pattern);
  std::vector<BYTE> buffer(kListingBlockSize);
  std::vector<std::wstring> names;
  for (bool first = true;; first = false) {
    IO_STATUS_BLOCK io;
    const NTSTATUS status =
        Native().queryDirectoryFile(handle.Get(), nullptr, nullptr, nullptr, &io, buffer.data(), buffer.size(),
                                    FileDirectoryInformation, FALSE, first ? &mask : nullptr, first);
    if (status == kNoMoreFiles || status == kNoSuchFile) return names;
    if (!NT_SUCCESS(status)) return std::nullopt;
    AppendNames(buffer, names);
  }
}

bool HaveSameBytes(std::wstring_view first, std::wstring_view second) {
  const mw::Handle firstFile = OpenToRead(first);
  const mw::Handle secondFile = OpenToRead(second);
  std::vector<BYTE> firstBlock;
  std::vector<BYTE> secondBlock;
  while (ReadBlock(firstFile, firstBlock) && ReadBlock(secondFile, secondBlock) && firstBlock == secondBlock) {
    if (firstBlock.empty()) return true;
  }
  return false;
}

void Discard(std::wstring_view path) {
  const std::wstring extended = Extended(path);
  Native().setFileAttributes(extended.c_str(), FILE_ATTRIBUTE_NORMAL);
  Native().deleteFile(extended.c_str());
}

}  // namespace capture
