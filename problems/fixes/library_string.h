// The strings of a fix library, through the string loader of the problem-class library.
#pragma once

#include <string>

#include "interfaces/mwputl32.h"
#include "support/handle.h"
#include "support/system.h"
#include "support/text.h"

// The caption of the fix libraries' message boxes.
inline constexpr char kFixMessageCaption[] = "Mendwell - Message";

// Empty when the calling library has no such string.
inline std::string LibraryString(UINT id) {
  char* copy = LoadStringCopy(mw::ThisModule(), id);
  const mw::ScopeExit release([&] { FreeStringCopy(&copy); });
  return std::string(mw::TextOf(copy));
}
