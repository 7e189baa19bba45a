// The directories of archives whose data may lie on several disks. Each function also writes the end record.
#pragma once

#include "undo/archive/formats/directory_builder.h"

namespace archive {

void ListCatalog(ForeignArchive& archive, DirectoryWriter& directory);
void CopySpannedDirectory(ForeignArchive& archive, ByteSink& workFile);

// A file that holds central records and nothing before them.
void ListBareDirectory(ForeignArchive& archive, DirectoryWriter& directory);

}  // namespace archive
