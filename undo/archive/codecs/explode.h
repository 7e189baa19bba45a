// The decoder for imploded ZIP entries (method 6).
#pragma once

#include <cstdint>

namespace archive {

// The size of the work area, which holds the whole state of one stream. It needs no particular alignment.
uint32_t ExplodeWorkSize();

// Notes in the work area what the entry's flags say (value 4: literal tree, value 2: 8 KB dictionary).
void ExplodeSetOptions(void* work, bool literalTree, bool bigDictionary);

// Starts a new stream with the options set before.
void ExplodeReset(void* work);

// The stream call (inflate.h). It produces at most the room less 3 bytes, so the room must be 4 bytes or more.
// Answers 0 when it needs more input or more room, and 1 when the input of a call with `last` is used up. Damaged data
// gives wrong or short output and no error. The format has no end marker, so the padding of the last byte can decode
// to surplus bytes: the caller cuts the output at the entry's declared size.
int32_t Explode(const uint8_t* input, uint32_t inputOffset, uint32_t* inputLength, uint8_t* output,
                uint32_t outputOffset, uint32_t* outputLength, void* work, bool last);

}  // namespace archive
