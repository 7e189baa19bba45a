// The stored form of a mail password. It has no key: it hides a password from a glance, and no more.
#pragma once

#include <string>
#include <string_view>

namespace mw::mail {

// `fillers` (1 to 11) is how many characters are added to disguise the length.
std::string ScramblePassword(std::string_view password, int fillers);

// The clear password, for as short a time as possible: it is wiped with this object.
class ClearPassword {
 public:
  explicit ClearPassword(std::string_view scrambled);
  ClearPassword(const ClearPassword&) = delete;
  ClearPassword& operator=(const ClearPassword&) = delete;
  ~ClearPassword();

  // Null when the text was not a scrambled password.
  char* Get() { return text_[0] ? text_ : nullptr; }

 private:
  char text_[512] = {};
};

}  // namespace mw::mail
