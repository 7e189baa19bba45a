// The sample checksum of a file. Conflict tables hold its values, so it must never change.
#pragma once

#include <cstdint>

#include "support/file.h"

namespace mw {

uint32_t SampleChecksum(const File& file);

}  // namespace mw
