// The output of one decoder call together with the history that matches can reach back into.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace archive {

struct Match {
  uint32_t length;
  uint32_t distance;
};

// Decoders write straight into the caller's buffer. The history is brought up to date once, when the call ends.
struct OutputWindow {
  OutputWindow(std::span<uint8_t> earlier, uint8_t* output, uint32_t room)
      : history(earlier), start(output), next(output), end(output + room) {}

  uint32_t Produced() const { return static_cast<uint32_t>(next - start); }
  uint32_t Room() const { return static_cast<uint32_t>(end - next); }

  // Copies as much as there is room for and takes that off the length. The distance must not exceed the history.
  void Copy(Match& match) {
    for (; match.length > 0 && next != end; --match.length, ++next) {
      const bool inOutput = match.distance <= Produced();
      *next = inOutput ? *(next - match.distance) : history[history.size() - (match.distance - Produced())];
    }
  }

  void SaveHistory() {
    const size_t fresh = std::min<size_t>(Produced(), history.size());
    if (fresh > 0) {
      const size_t kept = history.size() - fresh;
      std::memmove(history.data(), history.data() + fresh, kept);
      std::memcpy(history.data() + kept, next - fresh, fresh);
    }
  }

  std::span<uint8_t> history;  // the output of earlier calls, newest byte last
  uint8_t* start;
  uint8_t* next;
  uint8_t* end;
};

}  // namespace archive
