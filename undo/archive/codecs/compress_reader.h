// The decoder for files of the Unix compress program (.Z).
#pragma once

#include <cstdint>

#include "undo/archive/codecs/byte_stream.h"

namespace archive {

// Decodes `source` to its end. Data without the magic bytes is taken as 16-bit codes in block mode. Answers
//   kCodecOk            also for a file that is cut short: the format has neither a length nor a checksum
//   kCodecNoHeader      the header is cut short or cannot be read
//   kCodecInconsistent  an impossible code, or a largest code width outside 9 to 16; the output is incomplete
//   kCodecNoMemory, kCodecReadFailed, kCodecWriteFailed
int16_t CompressRead(ByteSource& source, ByteSink& target);

}  // namespace archive
