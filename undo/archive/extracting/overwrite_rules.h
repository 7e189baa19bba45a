// What the switches say about an entry whose output file exists.
#pragma once

#include <string>

#include "undo/archive/formats/zip_records.h"
#include "undo/archive/io/archive_file.h"
#include "undo/archive/switches.h"

namespace archive {

// False keeps the file. True still leaves the last word to the user.
bool MayOverwrite(const UnzipOptions& options, const CentralRecord& record, const std::string& path,
                  const FileFacts& existing);

}  // namespace archive
