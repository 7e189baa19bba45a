// The beginning of an AVI file.
#pragma once

#include <string>

#include "diagnostics/mwvid32/mwvid32.h"

namespace mw::video {

// Fills what the headers tell. False unless the file begins with exactly the main header and one stream header.
bool ReadAviHeader(const std::string& path, AviInformation& information);

// A four-character code as text.
std::string CodeText(DWORD code);

}  // namespace mw::video
