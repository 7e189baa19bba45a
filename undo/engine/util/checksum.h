// The checksum that difference files keep of names, values and files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace undo {

/// The length plus the sum of the little-endian words. Equal sums do not prove equal data.
uint32_t BlockChecksum(const void* data, size_t size);

}  // namespace undo
