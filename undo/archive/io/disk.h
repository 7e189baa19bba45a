// What the engine asks of files that it has not opened, and of drives. Paths may have either kind of slash.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "undo/archive/io/archive_file.h"

namespace archive {

FileFacts FactsFrom(const WIN32_FIND_DATAA& found);

// Nothing when there is no such file or folder.
std::optional<FileFacts> FactsOf(const std::string& path);

// The last component as the file system spells it in full; nothing when there is no such file or folder.
std::optional<std::string> LongNameOf(const std::string& path);

// With the 8.3 name of every component that has one; the path as it is when the system does not tell.
std::string ArchiveShortPath(const std::string& path);

// `folder`, which ends in a slash and is relative to `base`, with every name in full. Throws kFolderFailed.
std::string ArchiveLongPath(const std::string& base, const std::string& folder);

// Creates the folders above the file. False when one of them cannot be made.
bool CreateFoldersOf(const std::string& path);

// The four numbers of the file version, the first in the highest bits; nothing for a file without one.
std::optional<uint64_t> ArchiveFileVersion(const std::string& path);

// These are about the drive on which `path` lies; an empty path means the current drive.
bool IsOnRemovableDrive(const std::string& path);
std::string ArchiveGetVolumeLabel(const std::string& path);
bool ArchiveSetVolumeLabel(const std::string& path, const std::string& label);

// Nothing when it is not known, as on a network path, where the system is not asked.
std::optional<uint64_t> ArchiveFreeSpace(const std::string& path);

}  // namespace archive
