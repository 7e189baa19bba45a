// Writes the pages that the documents page makes up.
#pragma once

#include <string>

namespace mw {

// Creates or empties the file, and writes an HTML head, `body` and the closing tags. A failure is not reported.
void WriteGeneratedPage(const std::string& path, const std::string& body);

}  // namespace mw
