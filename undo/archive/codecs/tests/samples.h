// Data to compress, the same in every run, and the outside judges of the results.
#pragma once

#include <zlib.h>

#include <random>
#include <string>
#include <string_view>

#include "testkit/testkit.h"
#include "undo/archive/codecs/tests/bit_string.h"
#include "undo/archive/codecs/tests/drivers.h"

namespace archive::test {

inline std::string Noise(size_t size, uint32_t seed = 1) {
  std::minstd_rand random(seed);
  std::string bytes(size, '\0');
  std::ranges::generate(bytes, [&] { return static_cast<char>(random() >> 8); });
  return bytes;
}

// Bytes of very different frequencies, and repeats of all lengths from all distances up to beyond any window.
inline std::string Mixture(size_t size) {
  std::minstd_rand random(2);
  std::string bytes;
  const auto ofAnyMagnitude = [&](uint32_t bits) {
    const uint32_t limit = 2u << (random() % bits);
    return random() % limit;
  };
  while (bytes.size() < size) {
    const size_t distance = 1 + ofAnyMagnitude(16);
    if (random() % 8 != 0 || distance > bytes.size()) {
      bytes += static_cast<char>('a' + ofAnyMagnitude(8));
      continue;
    }
    for (uint32_t left = 2 + ofAnyMagnitude(random() % 8 == 0 ? 9 : 4); left > 0; --left) {
      bytes += bytes[bytes.size() - distance];
    }
  }
  return bytes.substr(0, size);
}

// The start of a real program.
inline std::string MachineCode(size_t size) {
  return mw::test::ReadTestFile(mw::test::FixturePath("archive_codecs_test.exe")).substr(0, size);
}

// Keeps a failed comparison from printing hundreds of kilobytes.
inline bool Same(std::string_view first, std::string_view second) { return first == second; }

inline constexpr int kRawDeflate = -15;

inline z_stream ZlibStream(std::string_view input, std::string& output) {
  z_stream stream{};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = input.size();
  stream.next_out = reinterpret_cast<Bytef*>(output.data());
  stream.avail_out = output.size();
  return stream;
}

inline std::string ZlibDeflate(std::string_view data, int level, int strategy = Z_DEFAULT_STRATEGY) {
  std::string packed(2 * data.size() + 100, '\0');
  z_stream stream = ZlibStream(data, packed);
  REQUIRE(deflateInit2(&stream, level, Z_DEFLATED, kRawDeflate, 8, strategy) == Z_OK);
  REQUIRE(deflate(&stream, Z_FINISH) == Z_STREAM_END);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

// Whether zlib takes all of `packed` as a stream of exactly `data`.
inline bool ZlibInflatesTo(std::string_view packed, std::string_view data) {
  std::string output(data.size() + 1, '\0');
  z_stream stream = ZlibStream(packed, output);
  REQUIRE(inflateInit2(&stream, kRawDeflate) == Z_OK);
  const bool whole = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_in == 0;
  output.resize(stream.total_out);
  inflateEnd(&stream);
  return whole && output == data;
}

// A ZIP archive whose one entry holds `data` as `packed`.
inline std::string ZipOf(uint16_t method, uint16_t flags, const std::string& packed, std::string_view data) {
  BitString shared;
  shared.Put(20, 16).Put(flags, 16).Put(method, 16).Put(0, 16).Put(0x21, 16).Put(CrcOf(data), 32);
  shared.Put(packed.size(), 32).Put(data.size(), 32).Put(1, 16).Put(0, 16);
  const std::string local = "PK\3\4" + shared.Bytes() + "a" + packed;
  const std::string central = std::string("PK\1\2\24\0", 6) + shared.Bytes() + std::string(14, '\0') + "a";
  BitString end;
  end.Put(0, 32).Put(1, 16).Put(1, 16).Put(central.size(), 32).Put(local.size(), 32).Put(0, 16);
  return local + central + "PK\5\6" + end.Bytes();
}

// Has unzip and 7z test every archive in the folder.
inline void CheckWithArchivers(const mw::test::ScratchFolder& folder, const std::string& password = "none") {
  const mw::test::Outcome outcome = mw::test::OnHost(
      "for zip in *.zip; do unzip -t -P " + password + " $zip && 7z t -p" + password + " $zip || exit 1; done",
      folder.Path());
  CHECK_MESSAGE(outcome.code == 0, outcome.output);
}

}  // namespace archive::test
