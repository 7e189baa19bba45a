// The three exports and their shared buffer.
#include <cstdarg>
#include <cstdio>

#include "common/mw_dbug/message_names.h"
#include "common/mw_dbug/mw_dbug.h"

namespace {

char sharedText[MAX_PATH];

const char* NumberedText(const char* format, UINT number) {
  wsprintfA(sharedText, format, number);
  return sharedText;
}

}  // namespace

void dbgprintf(const char* format, ...) {
  char text[512] = {};
  va_list arguments;
  va_start(arguments, format);
  _vsnprintf(text, sizeof text - 1, format, arguments);
  va_end(arguments);
  OutputDebugStringA(text);
}

const char* WINAPI GetLastErrorString() {
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(),
                     MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), sharedText, sizeof sharedText, nullptr);
  if (length == 0) sharedText[0] = '\0';
  return sharedText;
}

const char* WINAPI GetWMString(UINT message) {
  if (message >= WM_APP) return NumberedText("WM_APP+0x%04x", message - WM_APP);
  if (message >= WM_USER) return NumberedText("WM_USER+0x%04x", message - WM_USER);
  const char* name = mw::MessageName(message);
  return name ? name : NumberedText("??? Unknown msg (%04x) ???", message);
}
