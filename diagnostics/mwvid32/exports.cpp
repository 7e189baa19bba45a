// The export, and what it tells when a file cannot be played.
#include "diagnostics/mwvid32/avi_header.h"
#include "diagnostics/mwvid32/compressors.h"
#include "diagnostics/mwvid32/mwvid32.h"
#include "support/path.h"
#include "support/text.h"
#include "support/window.h"

namespace mw::video {
namespace {

struct Error {
  AviErrorIndex index;
  const char* text;
};

constexpr Error kBadFormat{AviErrorIndex::BadFormat,
                           "The file was corrupted or not in the proper format, and could not be read."};
constexpr Error kDriverMissing{AviErrorIndex::DriverMissing, "The required driver is not installed in your system."};
constexpr Error kUnknownCompressor{AviErrorIndex::UnknownCompressor, "Unknown video compressor."};

bool Refuse(const Error& error, AviInformation& information) {
  information.errorIndex = error.index;
  CopyText(information.errorText, error.text);
  return false;
}

std::string Advice(const AviInformation& information, const char* key) {
  std::string folder = CurrentFolder();
  if (folder.empty()) folder = RootOf(WindowsFolder());
  return ReadIniString(JoinPath(folder, "vfw.vid"), information.compressorText, key);
}

bool Validate(const std::string& path, AviInformation& information) {
  information = {};
  const auto facts = ReadAviHeader(path, information);
  if (!facts) return Refuse(kBadFormat, information);
  if (facts->IsUncompressed()) return true;

  const WaitCursor cursor;
  const Search search = FindCompressor(information);
  if (search == Search::Found) return true;
  CopyText(information.description, Advice(information, "CompressionMethod"));
  if (search != Search::CannotOpen) CopyText(information.driverName, Advice(information, "Driver32"));
  return Refuse(search == Search::NoneMatches ? kUnknownCompressor : kDriverMissing, information);
}

}  // namespace
}  // namespace mw::video

BOOL WINAPI validateAVI(const char* path, AviInformation* information) {
  if (mw::TextOf(path).empty() || !information) return FALSE;
  return mw::Guarded(false, [&] { return mw::video::Validate(path, *information); });
}
