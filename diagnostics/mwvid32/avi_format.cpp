#include "diagnostics/mwvid32/avi_format.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "support/text.h"

namespace mw::video {
namespace {

constexpr FourCC kRiff = MakeFourCC("RIFF");
constexpr FourCC kList = MakeFourCC("LIST");
constexpr FourCC kAviForm = MakeFourCC("AVI ");
constexpr FourCC kContinuationForm = MakeFourCC("AVIX");
constexpr FourCC kHeaderList = MakeFourCC("hdrl");
constexpr FourCC kMainHeader = MakeFourCC("avih");
constexpr FourCC kStreamList = MakeFourCC("strl");
constexpr FourCC kStreamHeader = MakeFourCC("strh");
constexpr FourCC kStreamFormat = MakeFourCC("strf");
constexpr FourCC kSuperIndex = MakeFourCC("indx");
constexpr FourCC kOpenDmlList = MakeFourCC("odml");
constexpr FourCC kOpenDmlHeader = MakeFourCC("dmlh");
constexpr FourCC kMovieList = MakeFourCC("movi");
constexpr FourCC kOldIndex = MakeFourCC("idx1");
constexpr FourCC kVideoStream = MakeFourCC("vids");

constexpr uint64_t kChunkHeaderSize = 8;
constexpr uint64_t kFormSize = 4;  // the type that begins a RIFF or LIST
constexpr size_t kMainHeaderSize = 56;
constexpr size_t kStreamHeaderSize = 48;
constexpr size_t kBitmapHeaderSize = 40;
constexpr size_t kOldIndexEntrySize = 16;
constexpr size_t kIndexHeaderSize = 24;  // of "indx" and of "ix##" alike
constexpr size_t kIndexOfIndexesEntrySize = 16;
constexpr size_t kIndexOfChunksEntrySize = 8;
constexpr uint8_t kIndexOfIndexes = 0;
constexpr uint8_t kIndexOfChunks = 1;
constexpr uint32_t kDeltaFrame = 0x80000000;  // in the size of an entry of "ix##"

// The bitmap compressions of frames that need no compressor.
constexpr uint32_t kPlainBitmap = 0;
constexpr uint32_t kBitFieldsBitmap = 3;

// More chunks in one list, or more continuations, than any program writes would only make the walk long.
constexpr int kMostChunks = 4096;
constexpr int kMostContinuations = 65536;
constexpr size_t kBytesPerRead = 64 * 1024;
constexpr int kMostIndexProbes = 64;  // entries of "idx1" whose chunk is looked at to tell where its offsets count from

// Every entry of the indexes of a sound file stands for a chunk of its own, and each chunk may be in two indexes, so a
// file has at most this many entries per byte (and a few more to spare). It bounds the work that a damaged file causes.
constexpr uint64_t kBytesPerEntry = kChunkHeaderSize / 2;
constexpr uint64_t kSpareEntries = 1024;

struct NotAvi {};

uint16_t Le16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

uint32_t Le32(const uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint64_t Le64(const uint8_t* bytes) { return Le32(bytes) | uint64_t{Le32(bytes + 4)} << 32; }

bool SameNoCase(FourCC left, FourCC right) {
  for (int shift = 0; shift < 32; shift += 8) {
    const auto lower = [shift](FourCC code) {
      const char c = static_cast<char>(code >> shift);
      return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    };
    if (lower(left) != lower(right)) return false;
  }
  return true;
}

struct Chunk {
  FourCC id = 0;
  uint32_t size = 0;
  uint64_t data = 0;  // where its content begins

  uint64_t End() const { return data + size; }
  uint64_t Next() const { return End() + (size & 1); }  // chunks begin at even offsets
};

class Parser {
 public:
  explicit Parser(ByteSource& source)
      : source_(source), fileSize_(source.Size()), entriesLeft_(fileSize_ / kBytesPerEntry + kSpareEntries) {}

  AviFacts Read();

 private:
  // All of them, or NotAvi.
  void Fetch(uint64_t offset, void* buffer, size_t count);

  // A chunk that lies wholly before `end`, or NotAvi.
  Chunk ChunkAt(uint64_t offset, uint64_t end);

  // 0 for a chunk that is no list.
  FourCC ListType(const Chunk& chunk);

  template <typename Visit>
  void Walk(uint64_t from, uint64_t end, Visit visit);

  // Calls `check` with each entry of an index table, reading them a block at a time.
  template <typename Check>
  void ForEachEntry(uint64_t from, uint64_t count, size_t entrySize, Check check);

  void ReadHeaderList(const Chunk& list);
  void ReadStreamList(const Chunk& list);
  void ReadOpenDmlList(const Chunk& list);
  void CheckOldIndex(const Chunk& index, const Chunk& movie);
  void CheckSuperIndex(const Chunk& index);
  void CheckChunkIndex(const Chunk& index);
  void CheckContinuations(uint64_t from);

  ByteSource& source_;
  const uint64_t fileSize_;
  uint64_t entriesLeft_;
  AviFacts facts_;
  bool hasVideo_ = false;
};

void Parser::Fetch(uint64_t offset, void* buffer, size_t count) {
  if (offset > fileSize_ || count > fileSize_ - offset || source_.ReadAt(offset, buffer, count) != count) {
    throw NotAvi{};
  }
}

Chunk Parser::ChunkAt(uint64_t offset, uint64_t end) {
  if (offset > end || end - offset < kChunkHeaderSize) throw NotAvi{};
  uint8_t header[kChunkHeaderSize];
  Fetch(offset, header, sizeof header);
  const Chunk chunk{Le32(header), Le32(header + 4), offset + kChunkHeaderSize};
  if (chunk.End() > end) throw NotAvi{};
  return chunk;
}

FourCC Parser::ListType(const Chunk& chunk) {
  if (!SameNoCase(chunk.id, kList) || chunk.size < kFormSize) return 0;
  uint8_t type[kFormSize];
  Fetch(chunk.data, type, sizeof type);
  return Le32(type);
}

template <typename Visit>
void Parser::Walk(uint64_t from, uint64_t end, Visit visit) {
  for (int count = 0; from < end && end - from >= kChunkHeaderSize; ++count) {
    if (count == kMostChunks) throw NotAvi{};
    const Chunk chunk = ChunkAt(from, end);
    visit(chunk);
    from = chunk.Next();
  }
}

template <typename Check>
void Parser::ForEachEntry(uint64_t from, uint64_t count, size_t entrySize, Check check) {
  if (count > entriesLeft_) throw NotAvi{};
  entriesLeft_ -= count;
  const size_t entriesPerRead = std::max<size_t>(kBytesPerRead / entrySize, 1);
  std::vector<uint8_t> block(std::min<uint64_t>(count, entriesPerRead) * entrySize);
  for (uint64_t done = 0; done < count;) {
    const size_t entries = std::min<uint64_t>(count - done, entriesPerRead);
    Fetch(from + done * entrySize, block.data(), entries * entrySize);
    for (size_t entry = 0; entry < entries; ++entry) check(block.data() + entry * entrySize);
    done += entries;
  }
}

AviFacts Parser::Read() {
  uint8_t start[kChunkHeaderSize + kFormSize];
  Fetch(0, start, sizeof start);
  if (!SameNoCase(Le32(start), kRiff) || Le32(start + 8) != kAviForm) throw NotAvi{};
  const Chunk riff{kRiff, Le32(start + 4), kChunkHeaderSize};
  if (riff.End() > fileSize_) throw NotAvi{};  // cut off

  const Chunk headers = ChunkAt(riff.data + kFormSize, riff.End());
  if (ListType(headers) != kHeaderList) throw NotAvi{};
  ReadHeaderList(headers);
  if (!hasVideo_) throw NotAvi{};

  std::optional<Chunk> movie;
  std::optional<Chunk> oldIndex;
  Walk(headers.Next(), riff.End(), [&](const Chunk& chunk) {
    if (!movie && ListType(chunk) == kMovieList) movie = chunk;
    if (!oldIndex && chunk.id == kOldIndex) oldIndex = chunk;
  });
  if (!movie) throw NotAvi{};
  if (oldIndex) CheckOldIndex(*oldIndex, *movie);
  CheckContinuations(riff.Next());
  return facts_;
}

void Parser::ReadHeaderList(const Chunk& list) {
  const Chunk main = ChunkAt(list.data + kFormSize, list.End());
  if (main.id != kMainHeader || main.size < kMainHeaderSize) throw NotAvi{};
  uint8_t header[kMainHeaderSize];
  Fetch(main.data, header, sizeof header);
  facts_.maxBytesPerSecond = Le32(header + 4);
  facts_.totalFrames = Le32(header + 16);
  facts_.streamCount = Le32(header + 24);
  facts_.width = Le32(header + 32);
  facts_.height = Le32(header + 36);

  Walk(main.Next(), list.End(), [this](const Chunk& chunk) {
    const FourCC type = ListType(chunk);
    if (type == kStreamList) ReadStreamList(chunk);
    if (type == kOpenDmlList) ReadOpenDmlList(chunk);
  });
}

void Parser::ReadStreamList(const Chunk& list) {
  const Chunk stream = ChunkAt(list.data + kFormSize, list.End());
  if (stream.id != kStreamHeader || stream.size < kStreamHeaderSize) throw NotAvi{};
  uint8_t header[kStreamHeaderSize];
  Fetch(stream.data, header, sizeof header);
  const bool video = !hasVideo_ && Le32(header) == kVideoStream;

  std::optional<uint32_t> compression;
  Walk(stream.Next(), list.End(), [&](const Chunk& chunk) {
    if (video && chunk.id == kStreamFormat && chunk.size >= kBitmapHeaderSize && !compression) {
      uint8_t format[kBitmapHeaderSize];
      Fetch(chunk.data, format, sizeof format);
      compression = Le32(format + 16);
    }
    if (chunk.id == kSuperIndex) CheckSuperIndex(chunk);
  });
  if (!video) return;
  if (!compression) throw NotAvi{};  // without the format of its frames nothing can show them

  hasVideo_ = true;
  facts_.streamType = Le32(header);
  facts_.handler = Le32(header + 4);
  facts_.start = Le32(header + 28);
  facts_.quality = Le32(header + 40);
  facts_.compression = *compression;
}

// The main header counts the frames of the first RIFF only.
void Parser::ReadOpenDmlList(const Chunk& list) {
  Walk(list.data + kFormSize, list.End(), [this](const Chunk& chunk) {
    if (chunk.id != kOpenDmlHeader || chunk.size < sizeof(uint32_t)) return;
    uint8_t frames[sizeof(uint32_t)];
    Fetch(chunk.data, frames, sizeof frames);
    if (Le32(frames) != 0) facts_.totalFrames = Le32(frames);
  });
}

// Its offsets count from the type of the movie list, or, as some programs write them, from the start of the file. The
// entries need not follow the order of the chunks (a file with its sound first may index a frame first), so the base is
// the one at which an entry finds a chunk of its own id; where none tells, any base under which every entry lies in the
// movie will do.
void Parser::CheckOldIndex(const Chunk& index, const Chunk& movie) {
  const uint64_t bases[] = {movie.data, 0};
  bool fits[] = {true, true};
  std::optional<size_t> found;
  int probesLeft = kMostIndexProbes;
  ForEachEntry(index.data, index.size / kOldIndexEntrySize, kOldIndexEntrySize, [&](const uint8_t* entry) {
    const uint64_t offset = Le32(entry + 8);
    const uint64_t size = Le32(entry + 12);
    for (size_t base = 0; base < std::size(bases); ++base) {
      const uint64_t chunk = bases[base] + offset;
      fits[base] = fits[base] && chunk >= movie.data && chunk + kChunkHeaderSize + size <= movie.End();
    }
    if (found || probesLeft-- <= 0) return;
    std::optional<size_t> match;
    for (size_t base = 0; base < std::size(bases); ++base) {
      if (!fits[base]) continue;
      uint8_t id[sizeof(FourCC)];
      Fetch(bases[base] + offset, id, sizeof id);
      if (Le32(id) != Le32(entry)) continue;
      if (match) return;  // both bases tell the same, which tells nothing
      match = base;
    }
    found = match;
  });
  if (found ? !fits[*found] : !fits[0] && !fits[1]) throw NotAvi{};
}

void Parser::CheckSuperIndex(const Chunk& index) {
  if (index.size < kIndexHeaderSize) throw NotAvi{};
  uint8_t header[kIndexHeaderSize];
  Fetch(index.data, header, sizeof header);
  if (header[3] == kIndexOfChunks) return CheckChunkIndex(index);
  if (header[3] != kIndexOfIndexes) return;  // other kinds do not tell where the frames lie

  const uint64_t entrySize = uint64_t{Le16(header)} * 4;
  const uint64_t count = Le32(header + 4);
  if (entrySize < kIndexOfIndexesEntrySize || count > (index.size - kIndexHeaderSize) / entrySize) throw NotAvi{};
  ForEachEntry(index.data + kIndexHeaderSize, count, entrySize, [this](const uint8_t* entry) {
    const uint64_t offset = Le64(entry);
    const Chunk part = ChunkAt(offset, fileSize_);
    if ((part.id & 0xFFFF) != (MakeFourCC("ix00") & 0xFFFF) || Le32(entry + 8) > fileSize_ - offset) throw NotAvi{};
    CheckChunkIndex(part);
  });
}

void Parser::CheckChunkIndex(const Chunk& index) {
  if (index.size < kIndexHeaderSize) throw NotAvi{};
  uint8_t header[kIndexHeaderSize];
  Fetch(index.data, header, sizeof header);
  const uint64_t entrySize = uint64_t{Le16(header)} * 4;
  const uint64_t count = Le32(header + 4);
  const uint64_t base = Le64(header + 12);
  if (header[3] != kIndexOfChunks || entrySize < kIndexOfChunksEntrySize ||
      count > (index.size - kIndexHeaderSize) / entrySize || (count > 0 && base > fileSize_)) {
    throw NotAvi{};
  }
  ForEachEntry(index.data + kIndexHeaderSize, count, entrySize, [&](const uint8_t* entry) {
    const uint64_t data = base + Le32(entry);
    if (data + (Le32(entry + 4) & ~kDeltaFrame) > fileSize_) throw NotAvi{};
  });
}

// Each continuation RIFF must be whole; whatever follows the last is not the movie's.
void Parser::CheckContinuations(uint64_t from) {
  for (int count = 0; from < fileSize_ && fileSize_ - from >= kChunkHeaderSize + kFormSize; ++count) {
    if (count == kMostContinuations) throw NotAvi{};
    uint8_t start[kChunkHeaderSize + kFormSize];
    Fetch(from, start, sizeof start);
    if (!SameNoCase(Le32(start), kRiff) || Le32(start + 8) != kContinuationForm) return;
    const Chunk riff{kRiff, Le32(start + 4), from + kChunkHeaderSize};
    if (riff.End() > fileSize_) throw NotAvi{};
    Walk(riff.data + kFormSize, riff.End(), [](const Chunk&) {});
    from = riff.Next();
  }
}

}  // namespace

std::string CodeText(FourCC code) {
  const std::string characters(reinterpret_cast<const char*>(&code), sizeof code);
  return Format("%4.4s", characters.c_str());
}

bool AviFacts::IsUncompressed() const { return compression == kPlainBitmap || compression == kBitFieldsBitmap; }

std::optional<AviFacts> ReadAvi(ByteSource& source) {
  try {
    return Parser(source).Read();
  } catch (const NotAvi&) {
    return std::nullopt;
  }
}

}  // namespace mw::video
