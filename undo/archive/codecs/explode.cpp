// Explode: a sliding dictionary of 4 or 8 KB with two or three Shannon-Fano codes.
#include "undo/archive/codecs/explode.h"

#include "undo/archive/codecs/output_window.h"
#include "undo/archive/codecs/prefix_code.h"

namespace archive {
namespace {

constexpr uint32_t kWorkSize = 9769;
constexpr uint32_t kHistorySize = 8192;
constexpr uint32_t kUnusedRoom = 3;
constexpr uint32_t kByteSymbols = 256;
constexpr uint32_t kMatchSymbols = 64;
constexpr uint32_t kLongLengthSymbol = 63;

enum class Stage : uint32_t { LiteralTree, LengthTree, DistanceTree, Data, Damaged };

struct Options {
  bool literalTree;
  bool bigDictionary;
};

// The description of the tree that is being read.
struct Description {
  uint32_t bytesLeft;  // 0 until its first byte, the count, has been read
  uint32_t symbols;
  std::array<uint8_t, kByteSymbols> lengths;
};

struct State {
  Options options;
  Stage stage;
  HeldBits held;
  Description description;
  PrefixCode<kByteSymbols> literals;
  PrefixCode<kMatchSymbols> lengths;
  PrefixCode<kMatchSymbols> distances;
  Match unfinished;
  std::array<uint8_t, kHistorySize> history;
};

// Lives for one call.
class Exploder {
 public:
  Exploder(State& state, BitReader& reader, OutputWindow& window) : state_(state), reader_(reader), window_(window) {}

  // True when it stopped for room, false when the input has no more to give.
  bool Run() {
    if (!ReadTree(Stage::LiteralTree, state_.literals, Stage::LengthTree) ||
        !ReadTree(Stage::LengthTree, state_.lengths, Stage::DistanceTree) ||
        !ReadTree(Stage::DistanceTree, state_.distances, Stage::Data)) {
      return false;
    }
    while (state_.stage == Stage::Data) {
      window_.Copy(state_.unfinished);
      if (window_.Room() == 0) {
        return true;
      }
      reader_.Begin();
      const bool whole = reader_.Take(1) != 0 ? ReadLiteral() : ReadMatch();
      if (!whole) {
        break;
      }
    }
    return false;
  }

 private:
  // Does nothing unless the stream is at `stage`. False when the input ends inside the description.
  template <size_t kSymbols>
  bool ReadTree(Stage stage, PrefixCode<kSymbols>& code, Stage nextStage) {
    Description& description = state_.description;
    while (state_.stage == stage) {
      reader_.Begin();
      const uint32_t byte = reader_.Take(8);
      if (!reader_.Commit()) {
        return false;
      }
      if (description.bytesLeft == 0) {
        description = {byte + 1, 0, {}};
        continue;
      }
      const uint32_t count = std::min<uint32_t>((byte >> 4) + 1, kSymbols - description.symbols);
      std::fill_n(description.lengths.begin() + description.symbols, count, static_cast<uint8_t>((byte & 0x0F) + 1));
      description.symbols += count;
      if (--description.bytesLeft == 0) {
        code.BuildShannonFano(std::span(description.lengths).first(kSymbols));
        state_.stage = nextStage;
      }
    }
    return true;
  }

  // False when the item just read is cut short or holds a code that stands for nothing.
  bool Accept(bool valid) {
    if (!reader_.Commit()) {
      return false;
    }
    if (!valid) {
      state_.stage = Stage::Damaged;
    }
    return valid;
  }

  bool ReadLiteral() {
    const uint32_t literal = state_.options.literalTree ? state_.literals.Decode(reader_) : reader_.Take(8);
    if (!Accept(literal != kNoSymbol)) {
      return false;
    }
    *window_.next++ = static_cast<uint8_t>(literal);
    return true;
  }

  bool ReadMatch() {
    const uint32_t lowBits = state_.options.bigDictionary ? 7 : 6;
    const uint32_t shortest = state_.options.literalTree ? 3 : 2;
    const uint32_t low = reader_.Take(lowBits);
    const uint32_t high = state_.distances.Decode(reader_);
    const uint32_t symbol = state_.lengths.Decode(reader_);
    const uint32_t more = symbol == kLongLengthSymbol ? reader_.Take(8) : 0;
    if (!Accept(high != kNoSymbol && symbol != kNoSymbol)) {
      return false;
    }
    state_.unfinished = {shortest + symbol + more, ((high << lowBits) | low) + 1};
    return true;
  }

  State& state_;
  BitReader& reader_;
  OutputWindow& window_;
};

}  // namespace

uint32_t ExplodeWorkSize() { return kWorkSize; }

void ExplodeSetOptions(void* work, bool literalTree, bool bigDictionary) {
  StateIn<State, kWorkSize>(work).options = {literalTree, bigDictionary};
}

void ExplodeReset(void* work) {
  State& state = StateIn<State, kWorkSize>(work);
  const Options options = state.options;
  state = {};
  state.options = options;
  state.stage = options.literalTree ? Stage::LiteralTree : Stage::LengthTree;
}

int32_t Explode(const uint8_t* input, uint32_t inputOffset, uint32_t* inputLength, uint8_t* output,
                uint32_t outputOffset, uint32_t* outputLength, void* work, bool last) {
  State& state = StateIn<State, kWorkSize>(work);
  BitReader reader(state.held, input + inputOffset, *inputLength);
  OutputWindow window(state.history, output + outputOffset, *outputLength - std::min(*outputLength, kUnusedRoom));
  const bool needsRoom = Exploder(state, reader, window).Run();

  if (needsRoom) {
    reader.Unread();
    *inputLength = reader.Consumed();
  }
  *outputLength = window.Produced();
  state.held = reader.Held();
  window.SaveHistory();
  return last && !needsRoom ? 1 : 0;
}

}  // namespace archive
