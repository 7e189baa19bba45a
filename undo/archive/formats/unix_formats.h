// The directories of tar, gzip and compress files. Each function also writes the end record.
#pragma once

#include "undo/archive/formats/directory_builder.h"

namespace archive {

void ListTar(ForeignArchive& archive, DirectoryWriter& directory);
void ListGzip(ForeignArchive& archive, DirectoryWriter& directory);
void ListCompress(ForeignArchive& archive, DirectoryWriter& directory);

}  // namespace archive
