// Putting outside text into an HTML page.
#pragma once

#include <string>
#include <string_view>

namespace mw {

// Safe between tags and inside a quoted attribute.
std::string EscapeHtml(std::string_view text);

}  // namespace mw
