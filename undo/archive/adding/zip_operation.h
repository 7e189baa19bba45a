// What Et4Zip does with an open archive.
#pragma once

#include <cstdint>

#include "undo/archive/context.h"
#include "undo/archive/open_archive.h"

namespace archive {

// The arguments are those of Et4Zip, none of them null. Returns kOk or kItemsSkipped; anything else is thrown.
int16_t RunZip(Context& context, OpenArchive& archive, const char* include, const char* exclude, const char* switches);

}  // namespace archive
