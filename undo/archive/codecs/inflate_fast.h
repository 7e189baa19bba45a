// Inflate's inner loop, for the stretches of a block where neither the input nor the room can run out.
#pragma once

#include "undo/archive/codecs/bit_reader.h"
#include "undo/archive/codecs/inflate_tables.h"
#include "undo/archive/codecs/output_window.h"

namespace archive {

// Matches are copied in whole strides: this many readable bytes must follow the history.
inline constexpr uint32_t kCopyStride = 16;

enum class FastStop { NearBufferEnd, EndOfBlock, Damaged };

// Decodes symbols of the current block for as long as it safely can, which may be not at all.
FastStop InflateFast(const BlockCodes& codes, BitReader& reader, OutputWindow& window);

}  // namespace archive
