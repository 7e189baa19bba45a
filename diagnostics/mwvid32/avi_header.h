// The headers of an AVI file on disk, as the information record tells them.
#pragma once

#include <optional>
#include <string>

#include "diagnostics/mwvid32/avi_format.h"
#include "diagnostics/mwvid32/mwvid32.h"

namespace mw::video {

// Fills what the headers tell, and returns what the compressor search needs. Nothing for a device, for a file that
// cannot be read, or for one that ReadAvi refuses.
std::optional<AviFacts> ReadAviHeader(const std::string& path, AviInformation& information);

}  // namespace mw::video
