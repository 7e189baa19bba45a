// Putting outside text into an HTML page.
#include "pages/shared/html_text.h"

#include "support/text.h"

namespace mw {

std::string EscapeHtml(std::string_view text) {
  std::string escaped = ReplaceAll(text, "&", "&amp;");
  escaped = ReplaceAll(escaped, "<", "&lt;");
  escaped = ReplaceAll(escaped, ">", "&gt;");
  return ReplaceAll(escaped, "\"", "&quot;");
}

}  // namespace mw
