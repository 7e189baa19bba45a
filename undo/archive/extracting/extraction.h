// Extracts or tests the entries of an open archive.
#pragma once

#include <string>

#include "undo/archive/context.h"
#include "undo/archive/open_archive.h"
#include "undo/archive/switches.h"

namespace archive {

struct ExtractRequest {
  std::string folder;
  std::string outputName;  // Unless empty, the exact output path.
  std::string include;
  std::string exclude;
  UnzipOptions options;
};

// Returns kOk, kItemsSkipped or kNothingToDo. What ends the operation early is thrown.
int16_t ExtractEntries(Context& context, OpenArchive& archive, const ExtractRequest& request);

}  // namespace archive
