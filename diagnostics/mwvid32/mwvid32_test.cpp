#include "diagnostics/mwvid32/mwvid32.h"

#include <vfw.h>

#include "support/file.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

constexpr size_t kHeaderSize = 156;

// Three frames of 8 by 4, written by the system.
std::string MakeAvi(const char* compressor) {
  const ScratchFolder folder;
  AVIFileInit();
  PAVIFILE file = nullptr;
  REQUIRE(AVIFileOpenA(&file, (folder / "made.avi").c_str(), OF_CREATE | OF_WRITE, nullptr) == AVIERR_OK);
  AVISTREAMINFOA info{.fccType = streamtypeVIDEO,
                      .fccHandler = mmioFOURCC(compressor[0], compressor[1], compressor[2], compressor[3]),
                      .dwScale = 1,
                      .dwRate = 10,
                      .dwQuality = 7500,
                      .rcFrame = {0, 0, 8, 4}};
  PAVISTREAM stream = nullptr;
  REQUIRE(AVIFileCreateStreamA(file, &stream, &info) == AVIERR_OK);
  BITMAPINFOHEADER format{sizeof format, 8, 4, 1, 24, info.fccHandler};
  AVIStreamSetFormat(stream, 0, &format, sizeof format);
  char frame[8 * 4 * 3] = {};
  for (int i = 0; i < 3; ++i) AVIStreamWrite(stream, i, 1, frame, sizeof frame, AVIIF_KEYFRAME, nullptr, nullptr);
  AVIStreamRelease(stream);
  AVIFileRelease(file);
  AVIFileExit();
  return folder.Read("made.avi");
}

std::string Dwords(std::initializer_list<DWORD> values) {
  std::string bytes;
  for (const DWORD value : values) bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  return bytes;
}

std::string Qword(uint64_t value) { return Dwords({static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)}); }

DWORD Code(std::string_view text) { return mmioFOURCC(text[0], text[1], text[2], text[3]); }

// Puts a RIFF file together piece by piece. What a gap leaves out is never written, so that a large file is sparse.
class RiffBuilder {
 public:
  uint64_t Position() const { return pieces_.back().at + pieces_.back().bytes.size(); }

  // A RIFF or LIST, which lasts until End.
  void Begin(std::string_view id, std::string_view type) {
    Append(id);
    open_.push_back(Position());
    Append(Dwords({0}));
    Append(type);
  }

  void End() {
    const uint64_t sizeAt = open_.back();
    open_.pop_back();
    Patch(sizeAt, Dwords({static_cast<DWORD>(Position() - sizeAt - 4)}));
  }

  // Returns where the content begins.
  uint64_t Chunk(std::string_view id, std::string_view content) {
    Append(id);
    Append(Dwords({static_cast<DWORD>(content.size())}));
    const uint64_t at = Position();
    Append(content);
    if (content.size() % 2 != 0) Append(std::string(1, '\0'));
    return at;
  }

  void Gap(uint64_t size) {
    Append("JUNK");
    Append(Dwords({static_cast<DWORD>(size)}));
    pieces_.push_back({Position() + size, ""});
  }

  void Patch(uint64_t at, std::string_view bytes) {
    for (auto& piece : pieces_) {
      if (at >= piece.at && at - piece.at < piece.bytes.size()) piece.bytes.replace(at - piece.at, bytes.size(), bytes);
    }
  }

  std::string Bytes() const {
    REQUIRE(pieces_.size() == 1);
    return pieces_.front().bytes;
  }

  // Ends the file at `size`, or where the builder has got to.
  std::string WriteTo(const std::string& path, std::optional<uint64_t> size = std::nullopt) const {
    const File file = File::Create(path);
    for (const auto& piece : pieces_) REQUIRE((file.Seek(piece.at) && file.Write(piece.bytes)));
    REQUIRE((file.Seek(size.value_or(Position())) && SetEndOfFile(file.Get())));
    return path;
  }

 private:
  void Append(std::string_view bytes) { pieces_.back().bytes += bytes; }

  struct Piece {
    uint64_t at;
    std::string bytes;
  };
  std::vector<Piece> pieces_{{0, ""}};
  std::vector<uint64_t> open_;
};

struct Stream {
  std::string_view type = "vids";
  std::string_view handler = "cvid";
  DWORD compression = Code("cvid");
  DWORD quality = 7500;
};

constexpr size_t kFrameSize = 8 * 4 * 3;

// An AVI file of 8 by 4 pixels with a frame of each stream in each RIFF, written by hand, and the places where a test
// may damage it.
struct HandMadeAvi {
  RiffBuilder file;
  uint64_t movieStart = 0;
  uint64_t oldIndexEntry = 0;    // the last entry of "idx1"
  uint64_t superIndexEntry = 0;  // the last entry of the first stream's "indx", when there are continuations
  uint64_t chunkIndexEntry = 0;  // the entry of the last "ix00"
};

// How "idx1" is written: where its offsets count from, and whether its entries follow the chunks or go the other way;
// and how much padding (a JUNK chunk, as writers align the frames to sectors) stands before the first frame.
struct OldIndexForm {
  bool fromFileStart = false;
  bool latestFirst = false;
  size_t padding = 0;
};

// With more than one RIFF, the first stream has the indexes of OpenDML. A gap stands before the frames of each RIFF.
HandMadeAvi MakeHandMadeAvi(const std::vector<Stream>& streams, int riffs = 1, uint64_t gap = 0,
                            OldIndexForm indexForm = {}) {
  HandMadeAvi avi;
  RiffBuilder& file = avi.file;
  file.Begin("RIFF", "AVI ");
  file.Begin("LIST", "hdrl");
  file.Chunk("avih",
             Dwords({100000, 1000, 0, AVIF_HASINDEX, 1, 0, static_cast<DWORD>(streams.size()), 0, 8, 4, 0, 0, 0, 0}));
  uint64_t superIndex = 0;
  for (const Stream& stream : streams) {
    file.Begin("LIST", "strl");
    file.Chunk("strh", Dwords({Code(stream.type), Code(stream.handler), 0, 0, 0, 1, 10, 0, static_cast<DWORD>(riffs), 0,
                               stream.quality, 0, 0, 8 | 4 << 16}));
    const BITMAPINFOHEADER picture{sizeof picture, 8, 4, 1, 24, stream.compression, kFrameSize};
    const PCMWAVEFORMAT sound{{WAVE_FORMAT_PCM, 1, 11025, 11025, 1}, 8};
    file.Chunk("strf", stream.type == "vids" ? std::string_view(reinterpret_cast<const char*>(&picture), sizeof picture)
                                             : std::string_view(reinterpret_cast<const char*>(&sound), sizeof sound));
    if (riffs > 1 && superIndex == 0) {
      superIndex = file.Chunk(
          "indx", Dwords({4, static_cast<DWORD>(riffs), Code("00dc"), 0, 0, 0}) + std::string(riffs * 16, '\0'));
    }
    file.End();
  }
  if (riffs > 1) {
    file.Begin("LIST", "odml");
    file.Chunk("dmlh", Dwords({static_cast<DWORD>(riffs)}) + std::string(244, '\0'));
    file.End();
  }
  file.End();

  std::string oldIndex;
  for (int riff = 0; riff < riffs; ++riff) {
    if (riff > 0) {
      file.End();
      file.Begin("RIFF", "AVIX");
    }
    if (riff == 0) avi.movieStart = file.Position();
    file.Begin("LIST", "movi");
    const uint64_t movie = file.Position() - 4;
    if (gap > 0) file.Gap(gap);
    if (indexForm.padding > 0) file.Chunk("JUNK", std::string(indexForm.padding, '\0'));
    uint64_t firstFrame = 0;
    for (size_t number = 0; number < streams.size(); ++number) {
      const bool video = streams[number].type == "vids";
      const std::string id = Format("%02u%s", static_cast<unsigned>(number), video ? "dc" : "wb");
      const size_t size = video ? kFrameSize : 1102;
      const uint64_t frame = file.Chunk(id, std::string(size, '\x80'));
      if (number == 0) firstFrame = frame;
      const uint64_t offset = indexForm.fromFileStart ? frame - 8 : frame - 8 - movie;
      const std::string entry = id + Dwords({AVIIF_KEYFRAME, static_cast<DWORD>(offset), static_cast<DWORD>(size)});
      oldIndex = riff == 0 && indexForm.latestFirst ? entry + oldIndex : oldIndex + entry;
    }
    if (riffs > 1) {
      const uint64_t chunkIndex = file.Position();
      const std::string header = Dwords({2 | 1 << 24, 1, Code("00dc")}) + Qword(movie) + Dwords({0});
      avi.chunkIndexEntry = file.Chunk("ix00", header + Dwords({0, 0})) + header.size();
      file.Patch(avi.chunkIndexEntry, Dwords({static_cast<DWORD>(firstFrame - movie), kFrameSize}));
      avi.superIndexEntry = superIndex + 24 + riff * 16;
      file.Patch(avi.superIndexEntry, Qword(chunkIndex) + Dwords({8 + 32, 1}));
    }
    file.End();
    if (riff == 0) {
      avi.oldIndexEntry = file.Chunk("idx1", oldIndex) + oldIndex.size() - 16;
    }
  }
  file.End();
  return avi;
}

struct Validation {
  bool Accepts(std::string_view content) { return validateAVI(folder.Write("test.avi", content).c_str(), &record); }

  bool Refuses(std::string_view content) {
    return !Accepts(content) && record.errorIndex == AviErrorIndex::BadFormat &&
           FieldText(record.errorText).starts_with("The file was corrupted");
  }

  ScratchFolder folder;
  AviInformation record;
};

BOOL WINAPI NoCompressors(DWORD, DWORD, ICINFO*) { return FALSE; }

int opened = 0;
HANDLE WINAPI OpenNothing(const char*, DWORD, DWORD, SECURITY_ATTRIBUTES*, DWORD, DWORD, HANDLE) {
  ++opened;
  SetLastError(ERROR_ACCESS_DENIED);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

TEST_CASE_FIXTURE(Validation, "a file whose compressor is installed is described") {
  REQUIRE(Accepts(MakeAvi("CVID")));
  CHECK(record.streamCount == 1);
  CHECK(record.totalFrames == 3);
  CHECK(FieldText(record.videoFormat) == "Video Format: 8x4 (CVID)");
  CHECK(FieldText(record.quality) == "75%");
  CHECK(FieldText(record.driverName) == "iccvid.dll");
  CHECK_FALSE(FieldText(record.description).empty());
  CHECK(FieldText(record.errorText).empty());

  CHECK(Accepts(MakeAvi("RLE ")));
  CHECK(FieldText(record.driverName) == "msrle32.dll");
}

TEST_CASE_FIXTURE(Validation, "a missing compressor is reported with advice, each text cut to its field") {
  WriteTestFile("C:\\Work\\vfw.vid", "[NONE]\nCompressionMethod=Rare\nDriver32=" + std::string(120, 'd'));
  const std::string avi = MakeAvi("NONE");
  CHECK_FALSE(Accepts(avi));
  CHECK(record.errorIndex == AviErrorIndex::UnknownCompressor);
  CHECK(FieldText(record.driverName) == std::string(63, 'd'));
  CHECK(FieldText(record.description) == "Rare");
  {
    const ImportPatch none("ICInfo", NoCompressors);
    CHECK_FALSE(Accepts(avi));
    CHECK(record.errorIndex == AviErrorIndex::DriverMissing);
  }
  WritePrivateProfileStringA("drivers32", "vidc.none", "gone.dll", "system.ini");
  CHECK_FALSE(Accepts(avi));
  CHECK(FieldText(record.errorText) == "The required driver is not installed in your system.");
  CHECK(FieldText(record.driverName) == "gone.dll");
  CHECK(FieldText(record.description) == "Rare");
}

TEST_CASE_FIXTURE(Validation, "the advice that we ship names the system's drivers") {
  const std::string avi = MakeAvi("RLE ");
  SetCurrentDirectoryA("C:\\Mendwell");
  const ImportPatch none("ICInfo", NoCompressors);
  CHECK_FALSE(Accepts(avi));
  CHECK(FieldText(record.driverName) == "msrle32.dll");
}

TEST_CASE_FIXTURE(Validation, "a truncated or altered header is reported as corrupted") {
  const std::string avi = MakeAvi("cvid");
  const auto with = [&](size_t at, std::string_view text) { return std::string(avi).replace(at, text.size(), text); };
  CHECK(Accepts(with(0, "riff")));

  std::vector<std::string> damaged = {with(8, "avi "), with(20, "HDRL"), with(24, "JUNK"), with(88, "JUNK"),
                                      std::string(avi).insert(12, std::string("JUNK\0\0\0\0", 8))};
  for (size_t length = 0; length < kHeaderSize; ++length) damaged.push_back(avi.substr(0, length));
  for (const auto& content : damaged) {
    CHECK_FALSE(Accepts(content));
    CHECK(FieldText(record.errorText).starts_with("The file was corrupted"));
  }
  for (size_t at = 0; at < kHeaderSize; at += 4) {
    const bool playable = Accepts(with(at, "\xFF%n\xFF"));
    CHECK(playable == FieldText(record.errorText).empty());
  }
}

TEST_CASE_FIXTURE(Validation, "a device is refused without being opened") {
  const ImportPatch open("CreateFileA", OpenNothing, GetModuleHandleA("mwvid32.dll"));
  for (const char* path :
       {"COM1", "com2:", "C:\\x\\aux.avi", "nul.avi", "C:\\Work\\Lpt1 .avi", "C:con", "\\\\.\\pipe\\movie"}) {
    opened = 0;
    CHECK_FALSE(validateAVI(path, &record));
    CHECK(record.errorIndex == AviErrorIndex::BadFormat);
    CHECK_MESSAGE(opened == 0, std::string(path));
  }
  CHECK_FALSE(validateAVI("C:\\Work\\console.avi", &record));
  CHECK(opened == 1);
}

TEST_CASE_FIXTURE(Validation, "uncompressed video needs no compressor, and is judged like any other") {
  const ImportPatch none("ICInfo", NoCompressors);
  for (const std::string_view handler :
       {std::string_view("\0\0\0\0", 4), std::string_view("DIB "), std::string_view("RAW ")}) {
    for (const DWORD compression : {DWORD{BI_RGB}, DWORD{BI_BITFIELDS}}) {
      const std::string avi = MakeHandMadeAvi({{.handler = handler, .compression = compression}}).file.Bytes();
      CHECK_MESSAGE(Accepts(avi), compression);
      CHECK(FieldText(record.errorText).empty());
      CHECK(FieldText(record.driverName).empty());
      CHECK(Refuses(avi.substr(0, avi.size() - 1)));
    }
  }
  CHECK_FALSE(Accepts(MakeHandMadeAvi({{.handler = "DIB ", .compression = BI_RLE8}}).file.Bytes()));
  CHECK(record.errorIndex == AviErrorIndex::DriverMissing);
}

TEST_CASE_FIXTURE(Validation, "the video stream is found behind the others") {
  const Stream sound{.type = "auds", .handler = std::string_view("\1\0\0\0", 4), .quality = 0};
  CHECK(Accepts(MakeHandMadeAvi({sound, sound, {.quality = 5000}}).file.Bytes()));
  CHECK(record.streamCount == 3);
  CHECK(record.streamType == streamtypeVIDEO);
  CHECK(FieldText(record.videoFormat) == "Video Format: 8x4 (cvid)");
  CHECK(FieldText(record.quality) == "50%");
  CHECK(FieldText(record.driverName) == "iccvid.dll");

  CHECK(Refuses(MakeHandMadeAvi({sound}).file.Bytes()));
}

TEST_CASE_FIXTURE(Validation, "the quality that an encoder leaves to its default is shown as the default") {
  REQUIRE(Accepts(MakeHandMadeAvi({{.quality = 0xFFFFFFFF}}).file.Bytes()));
  CHECK(FieldText(record.quality) == "Default");
  REQUIRE(Accepts(MakeHandMadeAvi({{.quality = 0}}).file.Bytes()));
  CHECK(FieldText(record.quality) == "0%");
}

TEST_CASE_FIXTURE(Validation, "a file that is shorter than its sizes, or whose index points past its end, is damaged") {
  const Stream sound{.type = "auds", .handler = std::string_view("\0\0\0\0", 4)};
  HandMadeAvi avi = MakeHandMadeAvi({{}, sound});
  const std::string whole = avi.file.Bytes();
  REQUIRE(Accepts(whole));
  const auto with = [&](uint64_t at, std::string_view bytes) {
    return std::string(whole).replace(at, bytes.size(), bytes);
  };
  const std::string damaged[] = {
      whole.substr(0, avi.movieStart),
      whole.substr(0, whole.size() - 1),
      with(avi.oldIndexEntry + 8, Dwords({0x10000})),
      with(avi.oldIndexEntry + 12, Dwords({1103})),
      with(avi.oldIndexEntry + 12, Dwords({0xFFFFFFF8})),
      with(avi.movieStart + 4, Dwords({0x7FFFFFFF})),
  };
  for (const auto& content : damaged) CHECK(Refuses(content));
}

TEST_CASE_FIXTURE(Validation, "the old index is read from where its offsets count, whatever the order of its entries") {
  const Stream sound{.type = "auds", .handler = std::string_view("\0\0\0\0", 4)};
  const Stream video{.handler = "DIB ", .compression = BI_RGB};
  const ImportPatch none("ICInfo", NoCompressors);
  for (const bool fromFileStart : {false, true}) {
    for (const bool latestFirst : {false, true}) {
      for (const size_t padding : {size_t{0}, size_t{4000}}) {
        for (const auto& streams : {std::vector{sound, video}, std::vector{video, sound}, std::vector{video}}) {
          const HandMadeAvi avi = MakeHandMadeAvi(streams, 1, 0, {fromFileStart, latestFirst, padding});
          const std::string whole = avi.file.Bytes();
          const std::string form = Format("from the %s, %s, padding %u, %u streams", fromFileStart ? "file" : "movie",
                                          latestFirst ? "latest first" : "in order", static_cast<unsigned>(padding),
                                          static_cast<unsigned>(streams.size()));
          CHECK_MESSAGE(Accepts(whole), form);
          const std::string beyond = std::string(whole).replace(avi.oldIndexEntry + 12, 4, Dwords({0x10000}));
          CHECK_MESSAGE(Refuses(beyond), form);
        }
      }
    }
  }
}

TEST_CASE_FIXTURE(Validation, "an OpenDML file is read through its continuations and their indexes") {
  HandMadeAvi avi = MakeHandMadeAvi({{.handler = "DIB ", .compression = BI_RGB}}, 3);
  const std::string whole = avi.file.Bytes();
  REQUIRE(Accepts(whole));
  CHECK(record.totalFrames == 3);
  const auto with = [&](uint64_t at, std::string_view bytes) {
    return std::string(whole).replace(at, bytes.size(), bytes);
  };
  const std::string damaged[] = {
      whole.substr(0, whole.size() - 1),
      with(avi.superIndexEntry, Qword(whole.size() - 20)),
      with(avi.chunkIndexEntry, Dwords({0x100000})),
      with(avi.chunkIndexEntry + 4, Dwords({kFrameSize + 0x100000})),
      with(avi.chunkIndexEntry - 20, Dwords({0x01000000})),
  };
  for (const auto& content : damaged) CHECK(Refuses(content));
  CHECK(Accepts(with(avi.chunkIndexEntry + 4, Dwords({kFrameSize | 0x80000000}))));  // a frame that is no key frame
}

TEST_CASE_FIXTURE(Validation, "a file of more than 4 GB is read where its parts lie") {
  const HandMadeAvi avi =
      MakeHandMadeAvi({{.handler = std::string_view("\0\0\0\0", 4), .compression = BI_RGB}}, 2, 0xC0000000);
  REQUIRE(avi.file.Position() > 0x100000000);
  const std::string path = avi.file.WriteTo(folder / "large.avi");
  CHECK(validateAVI(path.c_str(), &record));
  CHECK(record.totalFrames == 2);
  avi.file.WriteTo(path, avi.file.Position() - 1);
  CHECK_FALSE(validateAVI(path.c_str(), &record));
  RemoveFile(path);
}
