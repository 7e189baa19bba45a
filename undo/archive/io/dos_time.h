// Converts between the system's file times, which are UTC, and the local times of archive entries.
#pragma once

#include <windows.h>

#include <optional>

#include "undo/archive/formats/zip_records.h"

namespace archive {

// A time before 1980 keeps its time of day and gets the date 0; one that cannot be converted is all zeros.
DosTime ArchiveFileTimeToDos(const FILETIME& time);

// The date 0 is taken as 1 January 1980. Nothing for an impossible date or time.
std::optional<FILETIME> ArchiveDosToFileTime(DosTime time);

FILETIME UnixToFileTime(int64_t seconds);

DosTime CurrentDosTime();

}  // namespace archive
