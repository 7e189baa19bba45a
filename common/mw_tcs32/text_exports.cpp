// The exports that copy, measure, search, trim and scramble texts.
#include <cerrno>
#include <cstring>
#include <new>

#include "common/mw_tcs32/mw_tcs32.h"
#include "common/mw_tcs32/scrambler.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace {

char* OutOfMemory(HWND owner) {
  mw_tcsFailedMalloc(owner);
  errno = ENOMEM;
  return nullptr;
}

std::span<char> CharactersOf(char* text) { return {text, mw::TextOf(text).size()}; }

}  // namespace

void WINAPI mw_tcsFree(void* memory) { std::free(memory); }

char* WINAPI mw_tcsStrDup(HWND owner, const char* text) {
  if (!text) return nullptr;
  // With a byte to spare, in which callers add a backslash or a second NUL.
  auto* copy = static_cast<char*>(std::calloc(std::strlen(text) + 2, 1));
  return copy ? std::strcpy(copy, text) : OutOfMemory(owner);
}

char* WINAPI mw_tcsGetALine(HWND owner, FILE* stream) {
  int c = stream ? std::getc(stream) : EOF;
  if (c == EOF) return nullptr;
  try {
    std::string line;
    for (; c != EOF && c != '\n'; c = std::getc(stream)) line += c == '\t' ? ' ' : static_cast<char>(c);
    return mw_tcsStrDup(owner, line.c_str());
  } catch (const std::bad_alloc&) {
    return OutOfMemory(owner);
  }
}

char* WINAPI mw_tcsGetIniStr(const char* section, const char* key, const char* file) {
  if (!section || !key) return nullptr;
  return mw::Guarded(nullptr, [&]() -> char* {
    const std::string value = mw::ReadIniString(file ? file : "WIN.INI", section, key);
    return value.empty() ? nullptr : mw::DuplicateText(value);
  });
}

char* WINAPI mw_tcsZeroThenInc(char* position) {
  *position = '\0';
  return position + 1;
}

int WINAPI mw_tcsStrLenInBytes(const char* text) { return static_cast<int>(mw::TextOf(text).size()); }

void WINAPI mw_tcsGetLenAndLastChar(const char* text, int* bytes, int* characters, const char** last) {
  const int length = mw_tcsStrLenInBytes(text);
  if (bytes) *bytes = length;
  if (characters) *characters = length;
  if (last) *last = length > 0 ? text + length - 1 : nullptr;
}

char* WINAPI mw_tcsStrStrI(const char* text, const char* part) {
  if (!text || !part) return nullptr;
  return mw::Guarded(nullptr, [&]() -> char* {
    const size_t at = mw::FoldCase(text).find(mw::FoldCase(part));
    return at == std::string::npos ? nullptr : const_cast<char*>(text) + at;
  });
}

void WINAPI mw_tcsTrimBlanks(char* text) {
  const auto trimmed = mw::Trim(mw::TextOf(text));
  mw::CopyText(text, trimmed.size() + 1, trimmed);
}

BOOL WINAPI mw_tcsSimpleEncrypt98(char* text) {
  mw::tcs::Scramble(CharactersOf(text));
  return TRUE;
}

BOOL WINAPI mw_tcsSimpleDecrypt98(char* text) {
  mw::tcs::Unscramble(CharactersOf(text));
  return TRUE;
}

BOOL WINAPI mw_tcsSimpleEncrypt(char* text) { return mw_tcsSimpleEncrypt98(text); }

BOOL WINAPI mw_tcsSimpleDecrypt(char* text) { return mw_tcsSimpleDecrypt98(text); }
