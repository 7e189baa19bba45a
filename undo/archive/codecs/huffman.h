// Builds the length-limited Huffman codes that the deflate encoder writes.
#pragma once

#include <cstdint>
#include <span>

namespace archive {

// Gives each symbol (at most 288) that has a frequency a code length of 1 to `limit`, and the others 0. The code is
// complete unless there is only one such symbol, which gets length 1.
void BuildCodeLengths(std::span<const uint16_t> frequencies, uint32_t limit, std::span<uint8_t> lengths);

// The canonical codes for those lengths, with their bits in the order of the stream.
void BuildCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes);

}  // namespace archive
