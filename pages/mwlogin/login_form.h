// The login form, from the user's profile in the registry.
#pragma once

#include <string>

namespace mw {

// "UserID=...&Password=...". What the profile lacks is empty.
std::string BuildLoginForm();

}  // namespace mw
