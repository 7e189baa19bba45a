// The compression behind mwcmp32: repeats within a small sliding dictionary, streamed through two callbacks.
// The stream is described in docs/formats.md. Nothing here depends on Windows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mwcmp {

enum class CompressionType : uint32_t { Binary = 0, Text = 1 };

enum class CodecResult { Done = 0, BadDictionarySize, BadType, BadData, EndedEarly };

inline constexpr size_t kDictionarySize = 1024;

// What a caller's work areas must hold. They must be aligned as the heap aligns.
inline constexpr size_t kImplodeWorkSize = 36312;
inline constexpr size_t kExplodeWorkSize = 12596;

// Fills up to `size` bytes and returns their number; 0 ends the input, and the codec does not ask again.
using ReadCallback = size_t (*)(uint8_t* buffer, size_t size, void* context);
using WriteCallback = void (*)(const uint8_t* block, size_t size, void* context);

// The type is noted in the stream; both types are coded alike.
CodecResult implode(ReadCallback read, WriteCallback write, void* work, void* context, CompressionType type,
                    size_t dictionarySize);

// Done only for a whole stream whose checksum is right. Blocks are written before that is known.
CodecResult explode(ReadCallback read, WriteCallback write, void* work, void* context);

}  // namespace mwcmp
