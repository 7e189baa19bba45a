// The decoder for shrunk ZIP entries (method 1).
#pragma once

#include <cstdint>

#include "undo/archive/codecs/byte_stream.h"

namespace archive {

// Decodes a whole entry: reads at most `compressedSize` bytes and writes at most `uncompressedSize`, in blocks, through
// the two buffers of kCodecBlockSize bytes each. For an encrypted entry `source` must decrypt. *crc is advanced over
// the output as by Crc32Update.
// Answers kCodecOk or kCodecWriteFailed. Damaged data and a failed read give wrong or short output, which the caller's
// CRC comparison finds.
int16_t Unshrink(ByteSource& source, ByteSink& target, uint32_t compressedSize, uint32_t uncompressedSize,
                 uint32_t* crc, uint8_t* inputBuffer, uint8_t* outputBuffer);

}  // namespace archive
