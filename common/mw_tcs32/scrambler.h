// The scrambler of stored texts. Files depend on its tables, so they must never change.
#pragma once

#include <span>

namespace mw::tcs {

void Scramble(std::span<char> text);
void Unscramble(std::span<char> text);

}  // namespace mw::tcs
