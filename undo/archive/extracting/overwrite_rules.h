// What the switches say about an entry whose output file exists.
#pragma once

#include <string>

#include "undo/archive/formats/zip_records.h"
#include "undo/archive/io/archive_file.h"
#include "undo/archive/switches.h"

namespace archive {

enum class Verdict { Keep, Replace, NoRule };

// By "-O", versions and dates. Replace still leaves the last word to the user.
Verdict OverwriteVerdict(const UnzipOptions& options, const CentralRecord& record, const std::string& path,
                         const FileFacts& existing);

}  // namespace archive
