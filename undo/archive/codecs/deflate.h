// The encoder for raw deflate streams (RFC 1951): ZIP method 8.
#pragma once

#include <cstdint>

namespace archive {

// The sizes of the three areas that hold the whole state of one stream. `chain` must be at an even address.
void DeflateWorkSizes(uint32_t* work, uint32_t* chain, uint32_t* symbols);

// Prepares the areas for a new stream.
void DeflateReset(void* work, void* chain, void* symbols);

// Compresses; the buffers, the lengths and `last` are those of the stream call (inflate.h).
//   chainLimit    the search depth: below 8 it is taken as 10, above 2048 as 2048
//   dynamicTrees  true writes every block with dynamic codes, false with the fixed codes; none is ever stored
// Both must stay the same for the whole stream, which does not depend on how input and room are divided among calls.
// Answers 0 when it needs more input or more room, and -1 when the final block has been written.
int32_t Deflate(uint16_t chainLimit, bool dynamicTrees, const uint8_t* input, uint32_t inputOffset,
                uint32_t* inputLength, uint8_t* output, uint32_t outputOffset, uint32_t* outputLength, bool last,
                void* work, void* chain, void* symbols);

}  // namespace archive
