// What is to be played, the settings for it, and how it is named in the status line.
#pragma once

#include <string>
#include <string_view>

#include "diagnostics/mwavtest/mwavtest.h"

namespace mw::avtest {

MediaKind KindOf(std::string_view item);

bool IsTestSwitchedOff();

struct CdRange {
  int firstTrack;
  int lastTrack;
  int secondsOfLast;
};

CdRange ConfiguredCdRange();

std::string FileStatus(std::string_view path);

// From a position "TRACK:MINUTES:SECONDS:FRAMES", which is empty without a disc.
std::string CdStatus(std::string_view position);

}  // namespace mw::avtest
