// Reading the verifier's INI file as text, since the system's calls cannot read a key that is repeated.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace verify {

// What stands between the keyword and the next ";", cut to `width` characters. The first occurrence counts, in any
// case, also inside a longer word. Empty without the keyword.
std::string ReadToken(std::string_view keyword, std::string_view text, size_t width);

// The same as a number, which is 0 unless digits follow the keyword and any blanks.
long ReadNumberToken(std::string_view keyword, std::string_view text);

struct RegistryPath {
  HKEY root;
  std::string subkey;
  std::string valueName;
};

// Splits "ROOT\subkey\value name". Nothing when the root is unknown or one of the others is missing.
std::optional<RegistryPath> ParseRegistryPath(std::string_view text);

// From behind the first "[name]", in exactly that case, up to the next "[".
std::optional<std::string_view> FindIniSection(const std::string& name, std::string_view text);

struct IniLine {
  std::string_view name;
  std::string_view value;
};

// Moves `rest`, at first a section's text, on to its next line and reads that. A line without "=" takes the following
// ones into its name.
std::optional<IniLine> NextIniLine(std::string_view& rest);

}  // namespace verify
