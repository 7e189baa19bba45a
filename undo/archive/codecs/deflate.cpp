// The deflate encoder's main loop and its lazy parse of one 4 KB chunk at a time.
#include "undo/archive/codecs/deflate.h"

#include "undo/archive/codecs/block_writer.h"
#include "undo/archive/codecs/match_finder.h"
#include "undo/archive/codecs/raw_memory.h"

namespace archive {
namespace {

constexpr uint32_t kWorkSize = 57613;

enum class Stage : uint32_t { Filling, Parsing, Ended };

// Where the encoder stands; all zero is a new stream.
struct Progress {
  Stage stage;
  uint32_t chunkStart;
  uint32_t chunkSize;
  uint32_t position;
  Match found;  // the match at `position` if looking ahead has found it already, else length 0
};

struct State {
  Progress progress;
  BlockWriter block;
  RingWindow window;
};

uint32_t SearchDepth(uint16_t chainLimit) {
  constexpr uint32_t kSmallest = 8;
  constexpr uint32_t kInPlaceOfTooSmall = 10;
  constexpr uint32_t kLargest = 2048;
  return chainLimit < kSmallest ? kInPlaceOfTooSmall : std::min<uint32_t>(chainLimit, kLargest);
}

// Lives for one call.
struct Encoder {
  // True when the stream is complete. `input` and `room` shrink by what was used.
  bool Run(std::span<const uint8_t>& input, std::span<uint8_t>& room, bool last) {
    Progress& progress = state.progress;
    while (state.block.Flush(symbols, room)) {
      if (progress.stage == Stage::Ended) {
        return true;
      }
      if (progress.stage == Stage::Filling) {
        if (!FillChunk(input) && !last) {
          return false;
        }
        Finder().IndexChunk(progress.chunkSize);
        progress.stage = Stage::Parsing;
      }
      Parse();
      if (state.block.Full()) {
        state.block.Close(dynamicTrees, false);
      } else if (progress.chunkSize < kChunkSize) {
        state.block.Close(dynamicTrees, true);
        progress.stage = Stage::Ended;
      } else {
        const uint32_t nextChunk = progress.position % kWindowSize;
        progress = {Stage::Filling, nextChunk, 0, nextChunk, {}};
      }
    }
    return false;
  }

  MatchFinder Finder() const { return {state.window, chains, state.progress.chunkStart, searchDepth}; }

  // True when the chunk is full.
  bool FillChunk(std::span<const uint8_t>& input) {
    Progress& progress = state.progress;
    const auto count = static_cast<uint32_t>(std::min<size_t>(input.size(), kChunkSize - progress.chunkSize));
    std::copy_n(input.data(), count, &state.window.bytes[progress.chunkStart + progress.chunkSize]);
    input = input.subspan(count);
    progress.chunkSize += count;
    return progress.chunkSize == kChunkSize;
  }

  // Goes on to the end of the chunk, or until the block is full. The last two positions of a chunk have no chain, so a
  // match that is cut at the chunk's end is never too short.
  void Parse() {
    const MatchFinder finder = Finder();
    const uint32_t end = state.progress.chunkStart + state.progress.chunkSize;
    uint32_t position = state.progress.position;
    Match found = state.progress.found;
    while (position < end && !state.block.Full()) {
      const Match current = found.length != 0 ? found : finder.Longest(position, kShortestMatch - 1);
      found = {};
      if (current.distance != 0) {
        const Match next = finder.Longest(position + 1, current.length);
        if (next.distance == 0) {
          const uint32_t length = std::min(current.length, end - position);
          state.block.AddMatch(symbols, {length, current.distance});
          position += length;
          continue;
        }
        found = next;
      }
      state.block.AddLiteral(symbols, state.window.bytes[position++]);
    }
    state.progress.position = position;
    state.progress.found = found;
  }

  State& state;
  HashChains& chains;
  SymbolBuffer& symbols;
  uint32_t searchDepth;
  bool dynamicTrees;
};

}  // namespace

void DeflateWorkSizes(uint32_t* work, uint32_t* chain, uint32_t* symbols) {
  static_assert(sizeof(HashChains) == 65536 && sizeof(SymbolBuffer) == 25600);
  *work = kWorkSize;
  *chain = sizeof(HashChains);
  *symbols = sizeof(SymbolBuffer);
}

void DeflateReset(void* work, void* /*chain*/, void* /*symbols*/) {
  State& state = StateIn<State, kWorkSize>(work);
  state.progress = {};
  state.block = {};
  state.window.Reset();
}

int32_t Deflate(uint16_t chainLimit, bool dynamicTrees, const uint8_t* input, uint32_t inputOffset,
                uint32_t* inputLength, uint8_t* output, uint32_t outputOffset, uint32_t* outputLength, bool last,
                void* work, void* chain, void* symbols) {
  Encoder encoder{StateIn<State, kWorkSize>(work), *static_cast<HashChains*>(chain),
                  *static_cast<SymbolBuffer*>(symbols), SearchDepth(chainLimit), dynamicTrees};
  std::span<const uint8_t> unread(input + inputOffset, *inputLength);
  std::span<uint8_t> room(output + outputOffset, *outputLength);
  const bool complete = encoder.Run(unread, room, last);
  *inputLength -= static_cast<uint32_t>(unread.size());
  *outputLength -= static_cast<uint32_t>(room.size());
  return complete ? -1 : 0;
}

}  // namespace archive
