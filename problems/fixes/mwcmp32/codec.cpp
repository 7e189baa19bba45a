// Both directions of the codec. A stream is a header, groups of eight items behind a flag byte, and a CRC-32.
#include "problems/fixes/mwcmp32/codec.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>

#include "undo/archive/codecs/crc32.h"

namespace mwcmp {
namespace {

constexpr std::array<uint8_t, 3> kMagic = {'M', 'W', 'Z'};
constexpr size_t kItemsPerGroup = 8;
constexpr size_t kBlockSize = 4096;
constexpr size_t kChecksumSize = 4;

// A repeat is a word: the distance less one in the low bits, above it the length less kLengthBias.
constexpr unsigned kDistanceBits = 10;
constexpr size_t kLengthBias = 2;
constexpr size_t kShortestRepeat = 3;
constexpr size_t kLongestRepeat = 65;
constexpr uint16_t kEndMark = 0;
static_assert(kDictionarySize == 1 << kDistanceBits);

struct Repeat {
  size_t distance = 0;
  size_t length = 0;
};

class Input {
 public:
  Input(ReadCallback read, void* context) : read_(read), context_(context) {}

  std::optional<uint8_t> Next() {
    if (position_ == size_ && !ended_) {
      size_ = read_(block_.data(), block_.size(), context_);
      position_ = 0;
      ended_ = size_ == 0;
      crc_ = archive::Crc32Update(block_.data(), size_, crc_);
    }
    return ended_ ? std::nullopt : std::optional(block_[position_++]);
  }

  std::optional<uint32_t> NextNumber(size_t width) {
    uint32_t number = 0;
    for (size_t i = 0; i < width; ++i) {
      const auto byte = Next();
      if (!byte) return std::nullopt;
      number |= uint32_t{*byte} << (8 * i);
    }
    return number;
  }

  // Of the blocks read so far.
  uint32_t Checksum() const { return ~crc_; }

 private:
  ReadCallback read_;
  void* context_;
  std::array<uint8_t, kBlockSize> block_;
  size_t size_ = 0;
  size_t position_ = 0;
  bool ended_ = false;
  uint32_t crc_ = archive::kCrc32Start;
};

class Output {
 public:
  Output(WriteCallback write, void* context) : write_(write), context_(context) {}

  // Returns the byte's place in the block, where it can be changed until the next flush.
  uint8_t& Put(uint8_t byte) {
    Reserve(1);
    return block_[size_++] = byte;
  }

  void PutNumber(uint32_t number, size_t width) {
    for (size_t i = 0; i < width; ++i) {
      Put(static_cast<uint8_t>(number >> (8 * i)));
    }
  }

  // No flush happens during the next `count` bytes.
  void Reserve(size_t count) {
    if (size_ + count > block_.size()) Flush();
  }

  void Flush() {
    if (size_ != 0) {
      crc_ = archive::Crc32Update(block_.data(), size_, crc_);
      write_(block_.data(), size_, context_);
      size_ = 0;
    }
  }

  // Of the blocks flushed so far.
  uint32_t Checksum() const { return ~crc_; }

 private:
  WriteCallback write_;
  void* context_;
  std::array<uint8_t, kBlockSize> block_;
  size_t size_ = 0;
  uint32_t crc_ = archive::kCrc32Start;
};

class Encoder {
 public:
  Encoder(ReadCallback read, WriteCallback write, void* context) : input_(read, context), output_(write, context) {}

  void Run(CompressionType type) {
    for (const uint8_t byte : kMagic) {
      output_.Put(byte);
    }
    output_.Put(static_cast<uint8_t>(type));
    while (FillLookAhead()) {
      EncodeNextItem();
    }
    PutRepeatWord(kEndMark);
    output_.PutNumber(input_.Checksum(), kChecksumSize);
    output_.Flush();
  }

 private:
  static constexpr size_t kRingSize = 2 * kDictionarySize;
  static constexpr size_t kHashSize = 2048;
  static constexpr int kMostCandidates = 32;

  uint8_t At(uint32_t position) const { return ring_[position % kRingSize]; }

  size_t HashAt(uint32_t position) const {
    return ((At(position) << 6) ^ (At(position + 1) << 3) ^ At(position + 2)) % kHashSize;
  }

  bool FillLookAhead() {
    while (end_ - position_ < kLongestRepeat) {
      const auto byte = input_.Next();
      if (!byte) break;
      ring_[end_++ % kRingSize] = *byte;
    }
    return end_ != position_;
  }

  // The chains are only hints: every candidate is compared byte by byte, so a stale link costs time and no more.
  Repeat LongestRepeat() const {
    Repeat best;
    uint32_t candidate = newest_[HashAt(position_)];
    for (int tries = 0; tries < kMostCandidates && candidate < position_; ++tries) {
      if (position_ - candidate > kDictionarySize) break;
      size_t length = 0;
      while (length < end_ - position_ && At(candidate + length) == At(position_ + length)) {
        ++length;
      }
      if (length > best.length) best = {position_ - candidate, length};
      candidate = older_[candidate % kDictionarySize];
    }
    return best;
  }

  void EncodeNextItem() {
    const Repeat repeat = LongestRepeat();
    if (repeat.length >= kShortestRepeat) {
      PutRepeatWord(static_cast<uint16_t>((repeat.length - kLengthBias) << kDistanceBits | (repeat.distance - 1)));
      Advance(repeat.length);
    } else {
      BeginItem(false);
      output_.Put(At(position_));
      Advance(1);
    }
  }

  void Advance(size_t count) {
    for (; count > 0; --count, ++position_) {
      uint32_t& newest = newest_[HashAt(position_)];
      older_[position_ % kDictionarySize] = newest;
      newest = position_;
    }
  }

  void PutRepeatWord(uint16_t word) {
    BeginItem(true);
    output_.PutNumber(word, sizeof word);
  }

  void BeginItem(bool isRepeat) {
    if (itemInGroup_ == 0) {
      output_.Reserve(1 + kItemsPerGroup * sizeof(uint16_t));
      flags_ = &output_.Put(0);
    }
    *flags_ |= static_cast<uint8_t>(isRepeat << itemInGroup_);
    itemInGroup_ = (itemInGroup_ + 1) % kItemsPerGroup;
  }

  Input input_;
  Output output_;
  std::array<uint8_t, kRingSize> ring_{};
  std::array<uint32_t, kHashSize> newest_{};
  std::array<uint32_t, kDictionarySize> older_{};
  uint32_t position_ = 0;
  uint32_t end_ = 0;
  uint8_t* flags_ = nullptr;
  size_t itemInGroup_ = 0;
};
static_assert(sizeof(Encoder) <= kImplodeWorkSize);

class Decoder {
 public:
  Decoder(ReadCallback read, WriteCallback write, void* context) : input_(read, context), output_(write, context) {}

  CodecResult Run() {
    for (const uint8_t byte : kMagic) {
      if (input_.Next() != byte) return CodecResult::BadData;
    }
    const auto type = input_.Next();
    if (!type || static_cast<CompressionType>(*type) > CompressionType::Text) return CodecResult::BadType;
    std::optional<CodecResult> result;
    while (!result) {
      result = DecodeGroup();
    }
    return *result;
  }

 private:
  // Nothing while the stream goes on.
  std::optional<CodecResult> DecodeGroup() {
    const uint8_t flags = input_.Next().value_or(0);
    for (size_t index = 0; index < kItemsPerGroup; ++index) {
      const bool isRepeat = (flags >> index) & 1;
      const auto item = input_.NextNumber(isRepeat ? sizeof(uint16_t) : 1);
      if (!item) return CodecResult::EndedEarly;
      if (!isRepeat) {
        Emit(static_cast<uint8_t>(*item));
      } else if (*item == kEndMark) {
        return Finish();
      } else if (!Copy({*item % kDictionarySize + 1, (*item >> kDistanceBits) + kLengthBias})) {
        return CodecResult::BadData;
      }
    }
    return std::nullopt;
  }

  bool Copy(Repeat repeat) {
    if (repeat.length < kShortestRepeat || repeat.distance > written_) return false;
    for (size_t i = 0; i < repeat.length; ++i) {
      Emit(dictionary_[(written_ - repeat.distance) % kDictionarySize]);
    }
    return true;
  }

  void Emit(uint8_t byte) {
    dictionary_[written_++ % kDictionarySize] = byte;
    output_.Put(byte);
  }

  CodecResult Finish() {
    output_.Flush();
    return input_.NextNumber(kChecksumSize) == output_.Checksum() ? CodecResult::Done : CodecResult::BadData;
  }

  Input input_;
  Output output_;
  std::array<uint8_t, kDictionarySize> dictionary_{};
  uint64_t written_ = 0;
};
static_assert(sizeof(Decoder) <= kExplodeWorkSize);

}  // namespace

CodecResult implode(ReadCallback read, WriteCallback write, void* work, void* context, CompressionType type,
                    size_t dictionarySize) {
  if (dictionarySize != kDictionarySize) return CodecResult::BadDictionarySize;
  if (type > CompressionType::Text) return CodecResult::BadType;
  auto* encoder = new (work) Encoder(read, write, context);
  encoder->Run(type);
  return CodecResult::Done;
}

CodecResult explode(ReadCallback read, WriteCallback write, void* work, void* context) {
  auto* decoder = new (work) Decoder(read, write, context);
  return decoder->Run();
}

}  // namespace mwcmp
