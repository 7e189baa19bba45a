// Taking snapshots of the registry, and finding what changed between two of them.
#pragma once

#include <string>

#include "undo/engine/progress_message.h"

namespace undo {

/// Stands in for the checksum of a text that has characters outside the ANSI code page, and so cannot be put back.
constexpr DWORD kMangledTextChecksum = 0xFFFFFFFF;

/// As MAKEDIF_CreateRegSnapshot.
DWORD CreateRegistrySnapshot(ProgressCallback callback, DWORD callerValue, const std::string& snapshotPath,
                             const char* const* roots);

/// Saves the differences as a new difference file. Returns 0, ERROR_FILE_NOT_FOUND, ERROR_OUTOFMEMORY (a snapshot does
/// not open) or ERROR_INVALID_DATA (the output cannot be written).
DWORD CompareRegistrySnapshots(const std::string& earlierPath, const std::string& laterPath,
                               const std::string& outputPath);

}  // namespace undo
