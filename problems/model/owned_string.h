// The strings that the problem classes own. They lie on the C runtime's heap, which all libraries share, so that one
// library may free what another has made.
#pragma once

#include <cstdlib>
#include <cstring>

// NULL for NULL, and when memory is short.
inline char* NewOwnedString(const char* text) {
  if (!text) return nullptr;
  const size_t size = std::strlen(text) + 1;
  void* copy = std::malloc(size);
  return copy ? static_cast<char*>(std::memcpy(copy, text, size)) : nullptr;
}

inline void FreeOwnedString(char*& slot) {
  std::free(slot);
  slot = nullptr;
}

// Puts a copy of `text`, which may be NULL or the old string itself, in place of the old string.
// False when memory is short; the slot is then empty.
inline bool ReplaceOwnedString(char*& slot, const char* text) {
  const bool clearing = !text;
  char* copy = NewOwnedString(text);
  std::free(slot);
  slot = copy;
  return copy || clearing;
}

// Frees an owned array of owned strings.
inline void FreeOwnedStrings(char**& strings, int count) {
  for (int i = 0; strings && i < count; ++i) std::free(strings[i]);
  std::free(strings);
  strings = nullptr;
}

// The classes of the problem model take char* where they only read or copy a text, as the problem libraries declare
// them; this passes a caller's own text.
inline char* InText(const char* text) {
  return const_cast<char*>(text);  // NOLINT(cppcoreguidelines-pro-type-const-cast): only read
}
