// The decoder for raw deflate streams (RFC 1951): ZIP method 8 and the body of a gzip file.
#pragma once

#include <cstdint>

namespace archive {

// The size of the work area, which holds the whole state of one stream. It needs no particular alignment.
uint32_t InflateWorkSize();

// Zeroes the work area, so that the next call starts a new stream.
void InflateReset(void* workArea);

// The stream call, whose form Explode and Deflate share.
//   *inputLength   in: the bytes available from input + inputOffset;  out: the bytes consumed
//   *outputLength  in: the room from output + outputOffset;           out: the bytes produced
//   last           true when no input follows the bytes given
// Answers 0 when it needs more input or more room: call again with the unconsumed input (or the next block, or no
// bytes and `last`). Output can still be due when all input is consumed. The whole room may be used as scratch space.
//
// Answers -1 when the stream has ended, is damaged or is cut short; the caller's CRC comparison tells which. A damaged
// stream counts all input as consumed. The decoder does not know the entry's declared size: the caller enforces it.
int32_t Inflate(const uint8_t* input, uint32_t inputOffset, uint32_t* inputLength, uint8_t* output,
                uint32_t outputOffset, uint32_t* outputLength, void* workArea, bool last);

}  // namespace archive
