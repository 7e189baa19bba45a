// Taking snapshots of INI files, and finding what changed between two of them.
#pragma once

#include <string>

#include "undo/engine/store/dif_file.h"

namespace undo {

struct IniSnapshotResult {
  bool hasEntries = false;
  /// False when the file could not be read, or holds what records cannot express: a name or value that is too long, a
  /// repeated key, or something other than ANSI text.
  bool isFaithful = false;
};

IniSnapshotResult TakeIniSnapshot(const std::string& iniPath, const std::string& recordedPath, DifFile& snapshot);

/// As MAKEDIF_ComputeDifIni.
uint32_t CompareIniSnapshots(DifFile& earlier, DifFile& later, DifFile& changes);

/// A value as the profile functions give it: they drop one pair of quotes.
std::string_view WithoutQuotes(std::string_view value);

/// Whether this is one of the many "device" lines of the section [386Enh].
bool IsDriverLine(std::string_view section, std::string_view key);

}  // namespace undo
