// The form is "(" BODY ")". At a start position the body has a marker that counts the fillers; behind it, wrapping
// round, comes the password backwards with the low seven bits of each character permuted.
#include "integration/mwmail32/password.h"

#include <windows.h>

#include <cstdint>

namespace mw::mail {
namespace {

constexpr int kMarkerBase = 32;
constexpr int kBits = 7;
constexpr unsigned kPermutations = 2 * kBits;  // the rotations, each also mirrored

// Both depend on the body's length alone. Stored passwords rely on them.
struct Layout {
  explicit Layout(size_t bodyLength) {
    const uint32_t index = bodyLength % 255;
    const uint32_t scattered = index * 2654435761U >> 16;
    start = index ? scattered % index : 0;
    permutation = scattered % kPermutations;
  }

  int PlaceOf(int bit) const {
    const int rotated = (bit + permutation) % kBits;
    return permutation < kBits ? kBits - 1 - rotated : rotated;
  }

  char Permute(char c, bool undo) const {
    int result = c & 0x80;
    for (int bit = 0; bit < kBits; ++bit) {
      result |= undo ? (c >> PlaceOf(bit) & 1) << bit : (c >> bit & 1) << PlaceOf(bit);
    }
    return static_cast<char>(result);
  }

  size_t start;
  int permutation;
};

}  // namespace

std::string ScramblePassword(std::string_view password, int fillers) {
  std::string body(password.size() + fillers + 1, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('A' + (i * 11 + body.size()) % 26);

  const Layout layout(body.size());
  body[layout.start] = static_cast<char>(kMarkerBase + fillers);
  for (size_t i = 1; i <= password.size(); ++i) {
    body[(layout.start + i) % body.size()] = layout.Permute(password[password.size() - i], false);
  }
  return "(" + body + ")";
}

ClearPassword::ClearPassword(std::string_view scrambled) {
  if (scrambled.size() < 3 || !scrambled.starts_with('(') || !scrambled.ends_with(')')) return;
  const auto body = scrambled.substr(1, scrambled.size() - 2);
  const Layout layout(body.size());
  const int fillers = static_cast<unsigned char>(body[layout.start]) - kMarkerBase;
  const int length = std::ssize(body) - fillers - 1;
  if (length <= 0 || length >= std::ssize(body) || length >= std::ssize(text_)) return;

  for (int i = 1; i <= length; ++i) text_[length - i] = layout.Permute(body[(layout.start + i) % body.size()], true);
}

ClearPassword::~ClearPassword() { SecureZeroMemory(text_, sizeof text_); }

}  // namespace mw::mail
