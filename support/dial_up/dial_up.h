// The system's dial-up networking, which is not installed everywhere.
#pragma once

#include "support/handle.h"

namespace mw {

// In HKEY_CURRENT_USER: how the update product reaches the Internet.
inline constexpr char kConnectionKey[] = R"(Software\Dynalith Inc\Tuneport\1.0\Default Configuration)";

class DialUp {
 public:
  DialUp();

  // Also when the user has said that the machine is always on a network.
  bool IsConnected() const;

  // Dials the first entry of the phone book with its stored name and password, and waits for the outcome.
  bool Dial() const;

 private:
  Module library_;
};

}  // namespace mw
