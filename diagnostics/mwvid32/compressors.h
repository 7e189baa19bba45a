// Looking for a file's compressor among those that are installed.
#pragma once

#include "diagnostics/mwvid32/mwvid32.h"

namespace mw::video {

enum class Search { Found, CannotOpen, NoneInstalled, NoneMatches };

// Looks for `information.compressorText`, and fills in the driver and the description of what it finds.
Search FindCompressor(AviInformation& information);

}  // namespace mw::video
