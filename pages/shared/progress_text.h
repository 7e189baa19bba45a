// A text with a climbing bar in the host's status area. Each DLL has one such display.
#pragma once

namespace mw {

// Shows `text` (at most 1023 characters; NULL keeps the last one) from the first tick on. The bar climbs by one percent
// every 500 ms for as long as messages are pumped, and starts again after 100.
void BeginProgressText(const char* text);

// Runs the bar up to 100, which takes up to 1.1 s, and empties the status area. Does nothing when no display runs.
void EndProgressText();

}  // namespace mw
