// The directories of the formats that the engine lists but cannot decode. Each function also writes the end record.
#pragma once

#include "undo/archive/formats/zip_directory.h"

namespace archive {

void ListLha(RandomSource& source, DirectoryWriter& directory);
void ListArj(RandomSource& source, DirectoryWriter& directory);
void ListZoo(RandomSource& source, DirectoryWriter& directory);
void ListArc(RandomSource& source, DirectoryWriter& directory);
void ListCabinet(RandomSource& source, DirectoryWriter& directory);

}  // namespace archive
