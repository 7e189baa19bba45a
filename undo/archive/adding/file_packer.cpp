// Reads, compresses and encrypts one file.
#include "undo/archive/adding/file_packer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "undo/archive/codecs/crc32.h"
#include "undo/archive/codecs/deflate.h"
#include "undo/archive/codecs/zip_crypt.h"

namespace archive {
namespace {

constexpr uint64_t kMinSizeToDeflate = 6;
constexpr uint64_t kMinSizeForDynamicTrees = 97;
constexpr std::array<uint16_t, 5> kChainLimitOfMethod = {0, 8, 25, 55, 505};

bool IsTextByte(uint8_t byte) {
  constexpr uint8_t kEndOfFileMark = 26;
  return (byte >= ' ' && byte <= '~') || (byte >= '\t' && byte <= '\r') || byte == kEndOfFileMark;
}

}  // namespace

// One pass over a file.
class FilePacker::Input {
 public:
  Input(ArchiveFile& file, const FileFacts& facts, std::span<uint8_t> buffer)
      : file_(file), facts_(facts), buffer_(buffer) {}

  std::span<uint8_t> NextBlock() {
    const auto block = buffer_.first(static_cast<size_t>(std::min<uint64_t>(buffer_.size(), Size() - done_)));
    if (file_.ReadAt(done_, block.data(), block.size()) != block.size()) {
      if (!HasChanged()) throw Error{kReadFailed};
      cutShort_ = true;
      return {};
    }
    done_ += block.size();
    crc_ = Crc32Update(block.data(), block.size(), crc_);
    isText_ = isText_ && std::ranges::all_of(block, IsTextByte);
    return block;
  }

  bool HasChanged() const {
    const std::optional<FileFacts> now = file_.Facts();
    return cutShort_ || !now || !now->SameContentAs(facts_);
  }

  bool AtEnd() const { return cutShort_ || done_ == Size(); }
  uint64_t Size() const { return facts_.size; }
  uint32_t Done() const { return done_; }
  uint32_t Crc() const { return ~crc_; }
  bool IsText() const { return isText_ && done_ > 0; }

 private:
  ArchiveFile& file_;
  const FileFacts& facts_;
  std::span<uint8_t> buffer_;
  uint32_t done_ = 0;
  uint32_t crc_ = kCrc32Start;
  bool isText_ = true;
  bool cutShort_ = false;
};

// An entry's data on its way into the body. With a password it starts with the encryption header for `crc`.
class FilePacker::Output {
 public:
  Output(ArchiveFile& body, const std::string& password, uint32_t crc) : body_(body) {
    if (password.empty()) return;
    keys_ = ZipCryptInitKeys(password.data(), password.size());
    SYSTEMTIME now;
    GetSystemTime(&now);
    std::array<uint8_t, kZipCryptHeaderSize> header;
    ZipCryptMakeHeader(header.data(), crc, now.wMilliseconds);
    Write(header);
    size_ = 0;
  }

  // Encrypts in place.
  void Write(std::span<uint8_t> bytes) {
    if (keys_) ZipCryptEncrypt(*keys_, bytes.data(), bytes.size());
    ArchiveWriteBlock(body_, bytes);
    size_ += bytes.size();
  }

  // Without the header.
  uint64_t Size() const { return size_; }

 private:
  ArchiveFile& body_;
  std::optional<ZipCryptKeys> keys_;
  uint64_t size_ = 0;
};

FilePacker::FilePacker(Context& context, ArchiveFile& body, std::string password)
    : context_(context), body_(body), password_(std::move(password)) {
  uint32_t work = 0;
  uint32_t chain = 0;
  uint32_t symbols = 0;
  DeflateWorkSizes(&work, &chain, &symbols);
  work_.resize(work);
  chain_.resize(chain);
  symbols_.resize(symbols);
}

std::optional<PackedData> FilePacker::Pack(ArchiveFile& file, const FileFacts& facts, ZipMethod method) {
  if (facts.size > 0 && method > ZipMethod::DeflateMaximum) throw Error{kUnknownMethod};
  if (facts.size < kMinSizeToDeflate) method = ZipMethod::Stored;
  bytesOfEarlierFiles_ = context_.reporter.Extended().bytesDone;

  // The encryption header holds a part of the CRC. Taking that first keeps the plain data out of the temporary file.
  std::optional<uint32_t> earlierCrc;
  if (!password_.empty()) {
    Input input(file, facts, context_.input);
    for (; !input.AtEnd(); context_.reporter.ArchivePumpMessages()) input.NextBlock();
    earlierCrc = input.Crc();
  }

  for (const uint64_t start = body_.Written();; method = ZipMethod::Stored) {
    Input input(file, facts, context_.input);
    Output output(body_, password_, earlierCrc.value_or(0));
    Encode(input, output, method);
    if (input.HasChanged() || input.Crc() != earlierCrc.value_or(input.Crc())) return std::nullopt;
    if (method == ZipMethod::Stored || output.Size() < facts.size) return {{method, input.Crc(), input.IsText()}};
    earlierCrc = input.Crc();
    body_.CutTo(start);
  }
}

void FilePacker::PackNothing() { const Output header(body_, password_, 0); }

void FilePacker::Encode(Input& input, Output& output, ZipMethod method) {
  context_.reporter.Record().methodCode = static_cast<uint16_t>(method);
  if (method != ZipMethod::Stored) DeflateReset(work_.data(), chain_.data(), symbols_.data());
  Report(input, 0);
  while (!input.AtEnd()) {
    const std::span<uint8_t> block = input.NextBlock();
    if (method == ZipMethod::Stored) {
      output.Write(block);
    } else {
      DeflateBlock(block, input, output, method);
    }
    Report(input, output.Size());
  }
}

void FilePacker::DeflateBlock(std::span<const uint8_t> block, const Input& input, Output& output, ZipMethod method) {
  const uint16_t chainLimit = kChainLimitOfMethod[static_cast<size_t>(method)];
  const bool dynamicTrees = input.Size() >= kMinSizeForDynamicTrees;
  const bool last = input.AtEnd();
  for (bool ended = false; last ? !ended : !block.empty();) {
    uint32_t consumed = block.size();
    uint32_t produced = kCodecBlockSize;
    ended = Deflate(chainLimit, dynamicTrees, block.data(), 0, &consumed, context_.output.data(), 0, &produced, last,
                    work_.data(), chain_.data(), symbols_.data()) != 0;
    block = block.subspan(consumed);
    output.Write({context_.output.data(), produced});
  }
}

void FilePacker::Report(const Input& input, uint64_t packedSize) {
  Reporter& reporter = context_.reporter;
  reporter.Record().itemSize = static_cast<uint32_t>(input.Size());
  reporter.Record().itemDone = input.Done();
  reporter.Record().packedSize = static_cast<uint32_t>(packedSize);
  reporter.Extended().bytesDone = bytesOfEarlierFiles_ + input.Done();
  reporter.Progress();
  reporter.ArchivePumpMessages();
  reporter.CheckAbort();
}

}  // namespace archive
