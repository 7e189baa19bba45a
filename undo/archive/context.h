// What all operations of the engine share.
#pragma once

#include <cstdint>
#include <vector>

#include "undo/archive/io/own_files.h"
#include "undo/archive/reporter.h"

namespace archive {

struct Context {
  Reporter reporter;
  OwnFiles ownFiles;

  // The two transfer buffers: kCodecBlockSize bytes each while an archive is open, and empty otherwise.
  std::vector<uint8_t> input;
  std::vector<uint8_t> output;
};

}  // namespace archive
