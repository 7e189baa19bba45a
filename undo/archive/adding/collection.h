// Finds the files that Et4Zip is to add, and the names under which they will be stored.
#pragma once

#include <cstdint>
#include <string>

#include "undo/archive/adding/name_index.h"
#include "undo/archive/context.h"
#include "undo/archive/switches.h"

namespace archive {

// A file of this size or more is never added.
inline constexpr uint64_t kFileSizeLimit = uint64_t{1} << 31;

// Walks breadth-first. False when a folder could not be searched to its end, so that files may be missing.
bool ArchiveCollect(Context& context, const std::string& include, const std::string& exclude, const ZipOptions& options,
                    NameIndex& index);

// Takes one file, under `storedName` or, when that is empty, under its own name.
void ArchiveCollectOne(Context& context, const std::string& path, const std::string& storedName, NameIndex& index);

}  // namespace archive
