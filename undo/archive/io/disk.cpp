// Directory entries, volume labels, free space and file versions.
#include "undo/archive/io/disk.h"

#include "support/path.h"
#include "support/text.h"
#include "support/version.h"
#include "undo/archive/io/names.h"

namespace archive {
namespace {

std::optional<WIN32_FIND_DATAA> FindOne(const std::string& path) {
  WIN32_FIND_DATAA found;
  if (path.find_first_of("*?") != std::string::npos) return std::nullopt;
  const mw::SearchHandle search(FindFirstFileA(WithBackslashes(path).c_str(), &found));
  return search ? std::optional(found) : std::nullopt;
}

std::string RootOfDrive(const std::string& path) {
  const std::string drive = ArchiveBreakName(path).drive;
  return WithBackslashes(drive.empty() ? ArchiveBreakName(mw::CurrentFolder()).drive : drive) + '\\';
}

}  // namespace

FileFacts FactsFrom(const WIN32_FIND_DATAA& found) {
  return {uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow, found.ftLastWriteTime, found.dwFileAttributes};
}

std::optional<FileFacts> FactsOf(const std::string& path) {
  // The attributes are much the cheaper question, and most paths that an extraction asks about are new.
  const auto found = mw::PathExists(WithBackslashes(path)) ? FindOne(path) : std::nullopt;
  return found ? std::optional(FactsFrom(*found)) : std::nullopt;
}

std::optional<std::string> LongNameOf(const std::string& path) {
  const auto found = FindOne(path);
  return found ? std::optional<std::string>(found->cFileName) : std::nullopt;
}

std::string ArchiveShortPath(const std::string& path) {
  char shortPath[MAX_PATH];
  const DWORD length = GetShortPathNameA(WithBackslashes(path).c_str(), shortPath, MAX_PATH);
  return length > 0 && length < MAX_PATH ? shortPath : path;
}

std::string ArchiveLongPath(const std::string& base, const std::string& folder) {
  std::string result;
  for (const std::string_view component : mw::Split(folder, '/')) {
    if (component.empty()) continue;
    const bool isStep = component == "." || component == "..";
    const auto name = isStep ? std::string(component) : LongNameOf(base + result + std::string(component));
    if (!name) throw Error{kFolderFailed};
    result += *name + '/';
  }
  return result;
}

bool CreateFoldersOf(const std::string& path) {
  const PathParts parts = ArchiveBreakName(path);
  return parts.folder.empty() || mw::CreateFolders(WithBackslashes(parts.drive + parts.folder));
}

std::optional<uint64_t> ArchiveFileVersion(const std::string& path) {
  const auto info = mw::VersionInfo::Of(WithBackslashes(path));
  const auto numbers = info ? info->FileVersion() : std::nullopt;
  if (!numbers) return std::nullopt;
  uint64_t version = 0;
  for (const uint16_t number : *numbers) version = version << 16 | number;
  return version;
}

bool IsOnRemovableDrive(const std::string& path) { return GetDriveTypeA(RootOfDrive(path).c_str()) == DRIVE_REMOVABLE; }

std::string ArchiveGetVolumeLabel(const std::string& path) {
  char label[MAX_PATH];
  const std::string root = RootOfDrive(path);
  return GetVolumeInformationA(root.c_str(), label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0) ? label : "";
}

bool ArchiveSetVolumeLabel(const std::string& path, const std::string& label) {
  return SetVolumeLabelA(RootOfDrive(path).c_str(), label.c_str());
}

std::optional<uint64_t> ArchiveFreeSpace(const std::string& path) {
  const std::string root = RootOfDrive(path);
  const auto space = root.starts_with("\\\\") ? std::nullopt : mw::DiskSpaceOf(root);
  return space ? std::optional(space->free) : std::nullopt;
}

}  // namespace archive
