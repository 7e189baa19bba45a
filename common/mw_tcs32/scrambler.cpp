#include "common/mw_tcs32/scrambler.h"

#include <string_view>

namespace mw::tcs {
namespace {

// A character moves round the ring that holds it; one that is on no ring stays. Both cases of a letter move alike, so
// that two texts are equal without regard to case after scrambling exactly when they were before.
constexpr std::string_view kRings[2][3] = {
    {"QHVBNXEKTAZMFRCWJPUDYLGOSI", "qhvbnxektazmfrcwjpudylgosi", "7204958163"},  // for a text of even length
    {"MWDSJYBOGUKRZEPIXCNHTVAFLQ", "mwdsjybogukrzepixcnhtvaflq", "3816047529"},  // of odd length
};

constexpr unsigned char kCaseBit = 0x20;

enum class Direction { Forward, Back };

void Turn(std::span<char> text, Direction direction) {
  if (text.empty()) return;
  const char& middle = text[(text.size() - 1) / 2];
  const size_t seed = text.size() + (static_cast<unsigned char>(middle) | kCaseBit);
  for (char& c : text) {
    if (&c == &middle) continue;
    for (const std::string_view ring : kRings[text.size() % 2]) {
      const size_t place = ring.find(c);
      if (place == std::string_view::npos) continue;
      const size_t steps = 1 + seed % (ring.size() - 1);  // never a whole turn
      c = ring[(place + (direction == Direction::Forward ? steps : ring.size() - steps)) % ring.size()];
      break;
    }
  }
}

}  // namespace

void Scramble(std::span<char> text) { Turn(text, Direction::Forward); }

void Unscramble(std::span<char> text) { Turn(text, Direction::Back); }

}  // namespace mw::tcs
