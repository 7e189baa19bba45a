// Speed and memory of the archive engine, through its exports and against zlib.
#include <windows.h>

#include <zlib.h>

#include <algorithm>

#include "support/path.h"
#include "testkit/bench.h"
#include "undo/archive/tests/harness.h"

namespace archive::test {
namespace {

constexpr size_t kMegabyte = 1024 * 1024;
constexpr size_t kBlock = 65536;
constexpr int kRawDeflate = -15;
constexpr int kRounds = 5;

// About 16 MB of the system's DLLs and 8 MB of the compiler's headers.
void GatherCorpus(const Site& site) {
  site.Host(R"(mkdir in; set +o pipefail
               cat /usr/lib/i386-linux-gnu/wine/i386-windows/[c-m]*.dll | head -c 16M | split -b 1M -d - in/dll
               cat /usr/share/mingw-w64/include/[a-h]*.h | head -c 8M | split -b 256K -d - in/txt)");
}

// Streams a file through zlib in blocks, as an archiver would, and returns the CRC of the plain bytes.
template <bool kPacking>
uLong RunZlib(const std::string& inputPath, const mw::File* target) {
  const mw::File source = mw::File::OpenForReading(inputPath);
  std::vector<Bytef> input(kBlock);
  std::vector<Bytef> output(kBlock);
  z_stream stream{};
  kPacking ? deflateInit2(&stream, 6, Z_DEFLATED, kRawDeflate, 8, Z_DEFAULT_STRATEGY)
           : inflateInit2(&stream, kRawDeflate);
  uLong crc = 0;
  for (int result = Z_OK; result != Z_STREAM_END;) {
    if (stream.avail_in == 0) {
      stream.next_in = input.data();
      stream.avail_in = source.Read(input.data(), kBlock).value();
      if (kPacking) crc = crc32(crc, input.data(), stream.avail_in);
    }
    stream.next_out = output.data();
    stream.avail_out = kBlock;
    result = kPacking ? deflate(&stream, stream.avail_in ? Z_NO_FLUSH : Z_FINISH) : inflate(&stream, Z_NO_FLUSH);
    REQUIRE(result >= Z_OK);
    if (!kPacking) crc = crc32(crc, output.data(), kBlock - stream.avail_out);
    if (target) target->Write(output.data(), kBlock - stream.avail_out);
  }
  kPacking ? deflateEnd(&stream) : inflateEnd(&stream);
  return crc;
}

// The best times of two pieces of work that take turns, so that a busy machine slows both alike.
std::pair<double, double> Race(const std::function<void()>& first, const std::function<void()>& second) {
  std::pair best{Milliseconds(first, 1), Milliseconds(second, 1)};
  for (int round = 1; round < kRounds; ++round) {
    best = {std::min(best.first, Milliseconds(first, 1)), std::min(best.second, Milliseconds(second, 1))};
  }
  return best;
}

double MegabytesIn(const std::string& folder, const char* pattern) {
  uint64_t bytes = 0;
  for (const mw::FolderEntry& file : mw::ListFolder(folder, pattern)) bytes += file.size;
  return static_cast<double>(bytes) / kMegabyte;
}

TEST_CASE("packing and testing against zlib") {
  const Site site;
  GatherCorpus(site);
  const double megabytes = MegabytesIn("in", "*");
  REQUIRE(megabytes == 24);
  const auto report = [&](const char* title, std::pair<double, double> times, Target target) {
    Report(title, 1000 * megabytes / times.first, 1000 * megabytes / times.second, "MB/s", target);
  };

  std::map<std::string, uLong> crcs;
  const auto pack = [] { REQUIRE(Archive("a.zip", kOpenCreate).Zip("in\\*.*", "-ED2") == kOk); };
  const auto packByZlib = [&] {
    for (const mw::FolderEntry& file : mw::ListFolder("in")) {
      const mw::File packed = mw::File::Create(file.name + ".raw");
      crcs[file.name] = RunZlib<true>("in\\" + file.name, &packed);
    }
  };
  report("Archive: -ED2 against zlib level 6", Race(pack, packByZlib), AtLeast(1));
  Report("Archive: size with -ED2 against zlib level 6", MegabytesIn(".", "a.zip"), MegabytesIn(".", "*.raw"), "MB",
         AtMost(1.02));

  const auto testByZlib = [&] {
    for (const auto& [name, crc] : crcs) REQUIRE(RunZlib<false>(name + ".raw", nullptr) == crc);
  };
  report("Archive: -T against zlib's inflate and crc32", Race([] { REQUIRE(Test("a.zip") == kOk); }, testByZlib),
         AtLeast(1.5));
}

// All that the process has committed: heaps, stacks and whatever else it has asked the system for.
size_t CommittedBytes() {
  size_t bytes = 0;
  MEMORY_BASIC_INFORMATION region;
  for (char* at = nullptr; VirtualQuery(at, &region, sizeof region) && at + region.RegionSize > at;) {
    if (region.State == MEM_COMMIT) bytes += region.RegionSize;
    at += region.RegionSize;
  }
  return bytes;
}

size_t peakBytes = 0;

int16_t WINAPI SampleMemory(CPrintRecord record) {
  constexpr uint32_t kBlocksPerSample = 64;
  const bool due = record.itemDone / kBlock % kBlocksPerSample == 0 || record.itemDone == record.itemSize;
  if (due) peakBytes = std::max(peakBytes, CommittedBytes());
  return kAnswerOk;
}

// While a file of that size is packed and extracted.
double PeakMegabytes(const char* size) {
  const Site site;
  site.Host(mw::Format("set +o pipefail; yes 'a line of a long file' | head -c %s > file", size));
  peakBytes = 0;
  Et4SetCPrint(1);
  Et4CPrintHook(SampleMemory);
  CHECK(Zip("a.zip", "file", "-ED0 -M") == kOk);
  CHECK(Extract("a.zip", "out") == kOk);
  Et4SetCPrint(0);
  REQUIRE(peakBytes > 0);
  return static_cast<double>(peakBytes) / kMegabyte;
}

TEST_CASE("memory does not grow with a file's size") {
  {
    const size_t before = CommittedBytes();
    const std::string probe = Noise(4 * kMegabyte);
    REQUIRE_MESSAGE(CommittedBytes() >= before + probe.size(), "the measure must see an allocation");
  }
  const double small = PeakMegabytes("100K");
  Report("Archive: more memory for 500 MB than for 100 KB", PeakMegabytes("500M") - small, 2, "MB", AtMost(1));
}

TEST_CASE("time grows in step with the number of files") {
  const Site site;
  site.Host("mkdir few many; seq 200000 | split -l 100 -d -a 5 - few/; seq 2000000 | split -l 100 -d -a 5 - many/");
  const auto packAndTest = [](const char* include) {
    return [=] {
      REQUIRE(Archive("a.zip", kOpenCreate).Zip(include) == kOk);
      REQUIRE(Test("a.zip") == kOk);
    };
  };
  const auto [many, few] = Race(packAndTest("many\\*.*"), packAndTest("few\\*.*"));
  Report("Archive: packing and testing 20,000 files against 2,000", many, few, "ms", AtMost(12));
}

}  // namespace
}  // namespace archive::test
