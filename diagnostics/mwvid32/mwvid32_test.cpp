#include "diagnostics/mwvid32/mwvid32.h"

#include <vfw.h>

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

struct Validation {
  bool Accepts(std::string_view content) { return validateAVI(folder.Write("test.avi", content).c_str(), &record); }

  ScratchFolder folder;
  AviInformation record;
};

BOOL WINAPI NoCompressors(DWORD, DWORD, ICINFO*) { return FALSE; }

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
