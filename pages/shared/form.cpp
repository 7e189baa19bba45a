// What the pages with a form share.
#include "pages/shared/form.h"

#include <utility>

#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr unsigned char kDelete = 0x7F;
// A form is encoded in ASCII: the bytes of other characters travel as percent codes, whatever the code page.
constexpr unsigned char kFirstNonAscii = 0x80;

bool IsAmong(char byte, std::string_view set) { return set.find(byte) != set.npos; }

std::string Encode(std::string_view text, bool (*needsEscape)(unsigned char)) {
  std::string encoded;
  for (const unsigned char byte : text) {
    if (byte == ' ') {
      encoded += '+';
    } else if (needsEscape(byte)) {
      encoded += Format("%%%02x", byte);
    } else {
      encoded += static_cast<char>(byte);
    }
  }
  return encoded;
}

}  // namespace

std::string EncodeFormText(std::string_view text) {
  return Encode(text, [](unsigned char byte) {
    return byte >= kFirstNonAscii || IsAmong(byte, "\r\n!\"#$%&()*+,-./:;<=>?@[]^_`{|}~");
  });
}

std::string ProtectFormValue(std::string_view value) {
  return Encode(value, [](unsigned char byte) { return byte < ' ' || byte >= kDelete || IsAmong(byte, "&=+%"); });
}

std::string ReadFormValue(HKEY root, const char* key, const char* name, size_t size) {
  const std::string value = ReadRegString(root, key, name).value_or("");
  return value.size() < size ? value : "";
}

void FormCursor::Show(UINT resourceId) {
  const HCURSOR previous = SetCursor(LoadCursorA(ThisModule(), MAKEINTRESOURCEA(resourceId)));
  if (!saved_) saved_ = previous;
}

void FormCursor::Restore() {
  if (saved_) SetCursor(std::exchange(saved_, nullptr));
}

}  // namespace mw
