// The exports that convert between code pages.
#include <cerrno>
#include <cstring>
#include <cwchar>

#include "common/dlfile32/dlfile32.h"
#include "support/handle.h"

namespace {

// The frame of every conversion: `measure` gives the characters that the copy needs, and `convert` fills them.
template <typename Char, typename Measure, typename Convert>
DlfxResult MakeCopy(Char** copy, const void* text, Measure measure, Convert convert) {
  errno = 0;
  SetLastError(NO_ERROR);
  if (!copy) return DlfxResult::NoOutput;
  *copy = nullptr;
  if (!text) return DlfxResult::NoInput;

  const int size = measure();
  if (size == 0) return DlfxResult::NotConvertible;
  mw::Malloced<Char> buffer(static_cast<Char*>(std::calloc(size, sizeof(Char))));
  if (!buffer) {
    errno = ENOMEM;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return DlfxResult::OutOfMemory;
  }
  if (!convert(buffer.get(), size)) return DlfxResult::NotConvertible;
  *copy = buffer.release();
  return DlfxResult::Success;
}

}  // namespace

DlfxResult WINAPI DLFX_CopyAnsiToOem(char** copy, const char* text) {
  const auto measure = [&] { return static_cast<int>(std::strlen(text) + 1); };
  return MakeCopy(copy, text, measure, [&](char* buffer, int) { return CharToOemA(text, buffer); });
}

DlfxResult WINAPI DLFX_CopyAnsiToUnicode(wchar_t** copy, const char* text) {
  const auto convert = [&](wchar_t* buffer, int size) {
    return MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED | MB_ERR_INVALID_CHARS, text, -1, buffer, size);
  };
  const auto measure = [&] { return convert(nullptr, 0); };
  return MakeCopy(copy, text, measure, convert);
}

DlfxResult WINAPI DLFX_CopyUnicodeToAnsi(char** copy, const wchar_t* text) {
  const auto measure = [&] { return static_cast<int>(2 * (std::wcslen(text) + 1)); };
  return MakeCopy(copy, text, measure, [&](char* buffer, int size) {
    BOOL replaced = FALSE;
    if (!WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK | WC_DEFAULTCHAR, text, -1, buffer, size, nullptr, &replaced)) {
      return false;
    }
    if (replaced) SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return !replaced;
  });
}

void WINAPI DLFX_DeleteAnsiCopy(void* copy) { std::free(copy); }
void WINAPI DLFX_DeleteOemCopy(void* copy) { std::free(copy); }
void WINAPI DLFX_DeleteUnicodeCopy(void* copy) { std::free(copy); }
