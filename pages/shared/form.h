// What the pages with a form share: the encodings of its values, the user's profile, and the cursor.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace mw {

// Below HKEY_CURRENT_USER.
inline constexpr char kUserProfileKey[] = "Software\\Dynalith Inc\\UserProfile";

// Encodes blanks, line breaks, all punctuation but the apostrophe and the backslash, and every byte from 0x80 up.
std::string EncodeFormText(std::string_view text);

// Encodes only what could add, cut or alter a field: "&", "=", "+", "%", blanks, control characters and every byte
// from 0x7F up.
std::string ProtectFormValue(std::string_view value);

// A text of the registry; empty when it is missing, or does not fit `size` bytes together with its NUL.
std::string ReadFormValue(HKEY root, const char* key, const char* name, size_t size);

// The cursor that a page shows from the building of its form until it is hidden.
class FormCursor {
 public:
  void Show(UINT resourceId);
  void Restore();

 private:
  HCURSOR saved_ = nullptr;
};

}  // namespace mw
