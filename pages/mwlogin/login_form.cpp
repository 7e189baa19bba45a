// The login form, from the user's profile in the registry.
#include "pages/mwlogin/login_form.h"

#include "pages/shared/form.h"
#include "support/registry.h"
#include "support/suite.h"

namespace mw {
namespace {

constexpr size_t kValueSize = 80;
constexpr size_t kLongestScrambledForm = 100;
// What the profile's writer adds to each character, unless the setting "PasswordShift" says that it adds another
// number.
constexpr DWORD kUsualShift = 77;

std::string ProfileValue(const char* name) {
  return ReadFormValue(HKEY_CURRENT_USER, kUserProfileKey, name, kValueSize);
}

// The stored form is a length byte and the shifted characters.
std::string UnscrambledPassword() {
  const auto profile = RegKey::Open(HKEY_CURRENT_USER, kUserProfileKey);
  const auto stored = profile ? profile->Value("Password") : std::nullopt;
  if (!stored || stored->data.empty()) return "";

  const std::string read = stored->data.substr(0, kLongestScrambledForm);
  std::string password = read.substr(1, static_cast<unsigned char>(read.front()));
  const DWORD shift = ReadRegDword(HKEY_LOCAL_MACHINE, kProductVersionKey, "PasswordShift").value_or(kUsualShift);
  for (char& character : password) character = static_cast<char>(character - shift);
  return password;
}

}  // namespace

std::string BuildLoginForm() {
  const std::string password = ProfileValue("Encrypted") == "1" ? UnscrambledPassword() : ProfileValue("Password");
  return "UserID=" + ProtectFormValue(ProfileValue("UserName")) + "&Password=" + ProtectFormValue(password);
}

}  // namespace mw
