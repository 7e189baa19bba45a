// Allocating chunks, and saving and loading the block.
#include "undo/engine/store/dif_image.h"

#include <algorithm>
#include <new>

#include "undo/engine/store/dif_check.h"

namespace undo {
namespace {

constexpr uint8_t kFirstScrambleKey = 0x5D;
constexpr uint32_t kFormatVersion = 1;

}  // namespace

void ScrambleBlock(std::span<uint8_t> bytes) {
  uint8_t key = kFirstScrambleKey;
  for (uint8_t& byte : bytes) {
    byte ^= key;
    key = static_cast<uint8_t>(key + byte + 1);
  }
}

void UnscrambleBlock(std::span<uint8_t> bytes) {
  uint8_t key = kFirstScrambleKey;
  for (uint8_t& byte : bytes) {
    const uint8_t scrambled = byte;
    byte ^= key;
    key = static_cast<uint8_t>(key + scrambled + 1);
  }
}

DifImage::DifImage(uint32_t capacity, uint32_t growth) {
  block_.reserve(sizeof(DifHeader) + capacity);
  block_.resize(sizeof(DifHeader));
  SetHeader({"Dynalith Revoco File", kRootOffset, capacity, growth, kKindTag});

  DifAllocChunk(sizeof(DifRoot));
  DifRoot root{};
  root.version = kFormatVersion;
  root.statistics = DifAllocChunk(sizeof(DifStatistics));
  Store(kRootOffset, root);
}

std::optional<DifImage> DifImage::FromSaved(std::string_view saved) {
  if (saved.size() < sizeof(DifHeader) || saved.size() >= kFirstNameCode) {
    return std::nullopt;
  }
  DifImage image(std::vector<uint8_t>(saved.begin(), saved.end()));
  UnscrambleBlock(image.block_);
  if (!IsSound(image)) {
    return std::nullopt;
  }
  DifHeader header = image.Header();
  header.capacity = image.DataSize();
  image.SetHeader(header);
  return image;
}

std::string DifImage::ToSaved() const {
  std::string saved(block_.begin(), block_.end());
  ScrambleBlock({reinterpret_cast<uint8_t*>(saved.data()), saved.size()});
  return saved;
}

DifOffset DifImage::DifAllocChunk(size_t size) {
  DifHeader header = Header();
  const DifOffset chunk = header.used;
  // An offset must never reach the name codes.
  if (uint64_t{chunk} + size + kLengthSize >= kFirstNameCode) {
    throw std::bad_alloc();
  }
  const auto length = static_cast<uint32_t>(size);
  const uint32_t end = chunk + length;

  // The vector grows by doubling, so a small growth step costs no repeated copying; the header keeps the nominal size.
  block_.resize(sizeof(DifHeader) + end);
  header.used = end + kLengthSize;
  if (end > header.capacity) {
    header.capacity = std::max(header.capacity + std::max(header.growth, length), header.used);
  }
  SetHeader(header);
  Store(chunk - kLengthSize, length);
  return chunk;
}

DifOffset DifImage::AddBytes(std::span<const uint8_t> bytes) {
  const DifOffset chunk = DifAllocChunk(bytes.size());
  std::ranges::copy(bytes, Address(chunk));
  return chunk;
}

DifOffset DifImage::AddString(std::string_view text) {
  const DifOffset chunk = DifAllocChunk(text.size() + 1);
  std::copy(text.begin(), text.end(), Address(chunk));
  return chunk;
}

DifHeader DifImage::Header() const {
  DifHeader header;
  std::memcpy(&header, block_.data(), sizeof header);
  return header;
}

void DifImage::SetHeader(const DifHeader& header) { std::memcpy(block_.data(), &header, sizeof header); }

}  // namespace undo
