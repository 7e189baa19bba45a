#include "diagnostics/mwavtest/media.h"

#include <algorithm>
#include <cstdlib>

#include "diagnostics/mwavtest/resource.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::avtest {
namespace {

std::string Setting(const char* key) {
  return ReadIniString(JoinPath(WindowsFolder(), "mendwell.ini"), "MultiMedia.testfile", key);
}

int DigitsOf(std::string_view field) {
  std::string digits(field);
  std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
  return std::max(std::atoi(digits.c_str()), 0);
}

// The start of the path and its file name. The start ends at a whole folder where that wastes little room.
std::string Shorten(std::string_view path, int length) {
  constexpr std::string_view kGap = R"(\...\)";
  constexpr int kLittleRoom = 16;
  if (std::ssize(path) <= length) return std::string(path);

  const auto name = FileNameOf(path);
  int room = std::ssize(name) < length ? length - std::ssize(name) - std::ssize(kGap) : length;
  std::string start;
  for (const char c : path) {
    if (room <= 0 || (c == '\\' && room < kLittleRoom)) break;
    start += c;
    --room;
  }
  return start.append(kGap).append(name);
}

}  // namespace

MediaKind KindOf(std::string_view item) {
  if (EqualNoCase(item, kAudioCdItem)) return MediaKind::AudioCd;
  const std::string extension = ToUpper(ExtensionOf(item));
  if (extension == ".WAV") return MediaKind::Wave;
  return extension == ".MID" || extension == ".RMI" ? MediaKind::Midi : MediaKind::Other;
}

bool IsTestSwitchedOff() { return EqualNoCase(Setting("bCancel"), "true"); }

CdRange ConfiguredCdRange() {
  const std::string setting = Setting("CD ROM");
  auto fields = Split(setting, ',');
  fields.resize(3);
  const int first = std::max(DigitsOf(fields[0]), 1);
  CdRange range{first, first + DigitsOf(fields[1]), DigitsOf(fields[2])};
  if (range.lastTrack == first && range.secondsOfLast == 0) ++range.lastTrack;
  return range;
}

std::string FileStatus(std::string_view path) {
  constexpr int kStatusLength = 50;
  return "File: " + Shorten(path, kStatusLength);
}

std::string CdStatus(std::string_view position) {
  if (position.empty()) return LoadText(IDS_INSERT_DISC);
  auto parts = Split(position, ':');
  parts.resize(3);
  return LoadText(IDS_TRACK).append(parts[0]) + ", " + LoadText(IDS_TIME).append(parts[1]).append(":").append(parts[2]);
}

}  // namespace mw::avtest
