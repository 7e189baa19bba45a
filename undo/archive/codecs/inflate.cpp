// Inflate's block structure, and the careful decoding near the ends of the buffers that lets it stop anywhere.
#include "undo/archive/codecs/inflate.h"

#include "undo/archive/codecs/inflate_fast.h"

namespace archive {
namespace {

constexpr uint32_t kWorkSize = 39028;

enum class Stage : uint32_t { BlockHeader, StoredLength, StoredData, Counts, HeaderCode, CodeLengths, Symbols, Ended };

// All zero is a new stream, whose history is zeros too.
struct State {
  HeldBits held;
  Stage stage;
  bool finalBlock;
  uint32_t storedLeft;
  uint32_t literalCount;
  uint32_t distanceCount;
  uint32_t codeLengthCount;
  uint32_t lengthsRead;
  std::array<uint8_t, kLiteralSymbols + kDistanceSymbols> lengths;
  std::array<CodedSymbol, 1 << kLongestHeaderCode> headerTable;
  BlockCodes codes;
  Match unfinished;
  uint8_t history[kWindowSize + kCopyStride];
};

enum class Step { GoOn, NeedInput, NeedRoom, Ended, Damaged };

// Lives for one call. Every step reads one item and changes the state only once the item is known to be whole.
class Inflater {
 public:
  Inflater(State& state, BitReader& reader, OutputWindow& window) : state_(state), reader_(reader), window_(window) {}

  Step Run() {
    Step step = Step::GoOn;
    while (step == Step::GoOn) {
      step = NextStep();
    }
    return step;
  }

 private:
  Step NextStep() {
    switch (state_.stage) {
      case Stage::BlockHeader:
        return ReadBlockHeader();
      case Stage::StoredLength:
        return ReadStoredLength();
      case Stage::StoredData:
        return CopyStoredData();
      case Stage::Counts:
        return ReadCounts();
      case Stage::HeaderCode:
        return ReadHeaderCode();
      case Stage::CodeLengths:
        return ReadCodeLengths();
      case Stage::Symbols:
        return DecodeSymbols();
      case Stage::Ended:
        break;
    }
    return Step::Ended;
  }

  Step Enter(Stage stage) {
    state_.stage = stage;
    state_.lengthsRead = 0;
    return Step::GoOn;
  }

  Step EndBlock() { return Enter(state_.finalBlock ? Stage::Ended : Stage::BlockHeader); }

  uint32_t ReadRange(SymbolRange range) { return range.base + reader_.Take(range.extraBits); }

  Step ReadBlockHeader() {
    reader_.Begin();
    state_.finalBlock = reader_.Take(1) != 0;
    const auto type = static_cast<BlockType>(reader_.Take(2));
    if (!reader_.Commit()) {
      return Step::NeedInput;
    }
    switch (type) {
      case BlockType::Stored:
        reader_.SkipToByte();
        return Enter(Stage::StoredLength);
      case BlockType::Fixed:
        return StartSymbols(kFixedLiteralLengths, kFixedDistanceLengths);
      case BlockType::Dynamic:
        return Enter(Stage::Counts);
    }
    return Step::Damaged;
  }

  Step ReadStoredLength() {
    reader_.Begin();
    state_.storedLeft = reader_.Take(16);
    const uint32_t complement = reader_.Take(16);
    if (!reader_.Commit()) {
      return Step::NeedInput;
    }
    // The bytes held from earlier calls were all part of this item, so nothing stays in the bit buffer.
    reader_.Unread();
    return (state_.storedLeft ^ complement) == 0xFFFF ? Enter(Stage::StoredData) : Step::Damaged;
  }

  Step CopyStoredData() {
    const uint32_t count = std::min({state_.storedLeft, reader_.Available(), window_.Room()});
    window_.next = std::copy_n(reader_.Next(), count, window_.next);
    reader_.ContinueAt(reader_.Next() + count, {});
    state_.storedLeft -= count;
    if (state_.storedLeft == 0) {
      return EndBlock();
    }
    return reader_.Available() == 0 ? Step::NeedInput : Step::NeedRoom;
  }

  Step ReadCounts() {
    reader_.Begin();
    state_.literalCount = ReadRange(kLiteralCountField);
    state_.distanceCount = ReadRange(kDistanceCountField);
    state_.codeLengthCount = ReadRange(kCodeLengthCountField);
    if (!reader_.Commit()) {
      return Step::NeedInput;
    }
    if (state_.literalCount > kFirstLengthSymbol + kLengthRanges.size() ||
        state_.distanceCount > kDistanceRanges.size()) {
      return Step::Damaged;
    }
    state_.lengths = {};
    return Enter(Stage::HeaderCode);
  }

  Step ReadHeaderCode() {
    for (; state_.lengthsRead < state_.codeLengthCount; ++state_.lengthsRead) {
      reader_.Begin();
      state_.lengths[kCodeLengthOrder[state_.lengthsRead]] = static_cast<uint8_t>(reader_.Take(kCodeLengthBits));
      if (!reader_.Commit()) {
        return Step::NeedInput;
      }
    }
    return BuildHeaderTable() ? Enter(Stage::CodeLengths) : Step::Damaged;
  }

  bool BuildHeaderTable() {
    PrefixCode<kCodeLengthSymbols> headerCode;
    if (!headerCode.BuildCanonical(std::span(state_.lengths).first(kCodeLengthSymbols))) {
      return false;
    }
    state_.headerTable.fill({kNoSymbol, kLongestHeaderCode});
    for (uint32_t length = 1; length <= kLongestHeaderCode; ++length) {
      headerCode.ForEachCode(length, [&](uint32_t symbol, uint32_t code) {
        for (; code < state_.headerTable.size(); code += 1u << length) {
          state_.headerTable[code] = {symbol, length};
        }
      });
    }
    return true;
  }

  Step ReadCodeLengths() {
    const auto lengths = std::span(state_.lengths).first(state_.literalCount + state_.distanceCount);
    uint32_t& read = state_.lengthsRead;
    while (read < lengths.size()) {
      reader_.Begin(kLongestHeaderCode + RunRange(kManyZeros).extraBits);
      const auto [symbol, codeLength] = state_.headerTable[LowBits(reader_.Peek(), kLongestHeaderCode)];
      reader_.Take(codeLength);
      const bool isRun = symbol >= kRepeatPrevious && symbol != kNoSymbol;
      const uint32_t count = isRun ? ReadRange(RunRange(symbol)) : 1;
      if (!reader_.Commit()) {
        return Step::NeedInput;
      }
      if (symbol == kNoSymbol || count > lengths.size() - read || (symbol == kRepeatPrevious && read == 0)) {
        return Step::Damaged;
      }
      if (isRun) {
        std::fill_n(&lengths[read], count, symbol == kRepeatPrevious ? lengths[read - 1] : uint8_t{0});
      } else {
        lengths[read] = static_cast<uint8_t>(symbol);
      }
      read += count;
    }
    return StartSymbols(lengths.first(state_.literalCount), lengths.subspan(state_.literalCount));
  }

  // A block of literals alone needs no distance code, so an empty code is an error only when it is used.
  Step StartSymbols(std::span<const uint8_t> literalLengths, std::span<const uint8_t> distanceLengths) {
    const bool valid =
        state_.codes.literals.BuildCanonical(literalLengths) && state_.codes.distances.BuildCanonical(distanceLengths);
    return valid ? Enter(Stage::Symbols) : Step::Damaged;
  }

  Step DecodeSymbols() {
    window_.Copy(state_.unfinished);
    if (state_.unfinished.length > 0) {
      return Step::NeedRoom;
    }
    switch (InflateFast(state_.codes, reader_, window_)) {
      case FastStop::EndOfBlock:
        return EndBlock();
      case FastStop::Damaged:
        return Step::Damaged;
      case FastStop::NearBufferEnd:
        break;
    }
    return DecodeOneSymbol();
  }

  Step DecodeOneSymbol() {
    reader_.Begin();
    const CodedSymbol coded = state_.codes.literals.Find(reader_.Peek());
    if (coded.symbol < kEndOfBlock && window_.Room() == 0 && static_cast<int>(coded.length) <= reader_.Held().count) {
      return Step::NeedRoom;
    }
    reader_.Take(coded.length);
    if (coded.symbol > kEndOfBlock) {
      return ReadMatch(coded.symbol - kFirstLengthSymbol);
    }
    if (!reader_.Commit()) {
      return Step::NeedInput;
    }
    if (coded.symbol == kEndOfBlock) {
      return EndBlock();
    }
    *window_.next++ = static_cast<uint8_t>(coded.symbol);
    return Step::GoOn;
  }

  Step ReadMatch(uint32_t lengthIndex) {
    Match match{};
    if (lengthIndex < kLengthRanges.size()) {
      match.length = ReadRange(kLengthRanges[lengthIndex]);
      const uint32_t symbol = state_.codes.distances.Decode(reader_);
      match.distance = symbol < kDistanceRanges.size() ? ReadRange(kDistanceRanges[symbol]) : 0;
    }
    if (!reader_.Commit()) {
      return Step::NeedInput;
    }
    state_.unfinished = match;
    return match.distance != 0 ? Step::GoOn : Step::Damaged;
  }

  State& state_;
  BitReader& reader_;
  OutputWindow& window_;
};

}  // namespace

uint32_t InflateWorkSize() { return kWorkSize; }

void InflateReset(void* workArea) { std::memset(workArea, 0, kWorkSize); }

int32_t Inflate(const uint8_t* input, uint32_t inputOffset, uint32_t* inputLength, uint8_t* output,
                uint32_t outputOffset, uint32_t* outputLength, void* workArea, bool last) {
  State& state = StateIn<State, kWorkSize>(workArea);
  BitReader reader(state.held, input + inputOffset, *inputLength);
  OutputWindow window(std::span(state.history, kWindowSize), output + outputOffset, *outputLength);
  const Step step = Inflater(state, reader, window).Run();

  *outputLength = window.Produced();
  if (step == Step::Ended || step == Step::NeedRoom) {
    reader.Unread();
    *inputLength = reader.Consumed();
  }
  if (step == Step::NeedRoom || (step == Step::NeedInput && !last)) {
    state.held = reader.Held();
    window.SaveHistory();
    return 0;
  }
  state.stage = Stage::Ended;
  return -1;
}

}  // namespace archive
