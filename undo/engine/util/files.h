// File operations of the undo engine. Those that change a folder tell the shell.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "undo/engine/store/dif_record.h"

namespace undo {

/// Replaces an existing target.
bool CopyFileAndTellShell(const std::string& source, const std::string& target);
bool DeleteFileAndTellShell(const std::string& path);
bool RemoveFolderAndTellShell(const std::string& path);
/// Creates every folder of the path; true when the last one exists afterwards.
bool CreateFoldersAndTellShell(const std::string& path);

/// The times, size and attributes of a file; nothing when there is no such file.
std::optional<DifFileData> FileDataOf(const std::string& path);

/// Works on read-only files too.
bool SetFileTimes(const std::string& path, const FILETIME& creation, const FILETIME& lastWrite);

/// Creates the first free folder of prefix + "000", "001" ... "VVV" beside `path`, that is, in what comes before its
/// last backslash.
std::optional<std::string> CreateUniqueFolder(std::string_view path, std::string_view prefix);

/// Creates the first free file of prefix + "000" ... "VVV" + suffix in `folder`, empty.
std::optional<std::string> CreateUniqueFile(std::string_view folder, std::string_view prefix, std::string_view suffix);

/// The sum of the BlockChecksum of each 64 KB of a file; 0 when it cannot be read.
uint32_t FileChecksum(const std::string& path);

bool IsEmptyFile(const std::string& path);

/// False too when either file cannot be read.
bool HaveSameContents(const std::string& first, const std::string& second);

}  // namespace undo
