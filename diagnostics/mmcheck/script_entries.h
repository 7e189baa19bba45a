// The entries of check scripts and fin files, taken apart into their fields, and the versions and dates in them. Free
// of Win32, so that the fuzzer can build it.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace mw::mmcheck {

// The widths of the fields whose $WINDOWS or $SYSTEM is replaced, which the result must fit too.
inline constexpr size_t kVersionPathWidth = 255;
inline constexpr size_t kIniTextWidth = 79;

// The comma-separated fields of an entry, which know no quoting and are not trimmed.
class Fields {
 public:
  explicit Fields(std::string entry) : rest_(std::move(entry)) {}

  // Cut to `width`; empty after the last.
  std::string Next(size_t width = std::string::npos);
  const std::string& Rest() const { return rest_; }

 private:
  std::string rest_;
};

// The first item of an entry of the script's Check section.
std::string FinNameOf(const std::string& checkEntry);

// An entry of the script's Version list: version, path, size in bytes, date.
struct VersionEntry {
  std::string version;
  std::string path;  // as written, with $WINDOWS or $SYSTEM not yet replaced
  std::string size;
  std::string date;
};
VersionEntry ParseVersionEntry(const std::string& entry);

// An entry of DrvList32 or DrvList16: "0" for the system folder or "1" for the Windows folder, file name, size, date.
struct DriverEntry {
  std::string place;
  std::string name;
  std::string size;
  std::string date;  // empty when the size decides
};
DriverEntry ParseDriverEntry(const std::string& entry);

// An entry of INIfile32: flag, operation, file, section, key, value, and an extra item that the operation kMustDiffer
// reports with the value.
struct IniEntry {
  // What makes an entry a finding; any other operation always does.
  enum Operation { kMustEqual = 0, kMustEqualToo = 1, kMustDiffer = 2 };

  std::string flag;
  std::optional<int> operation;  // nothing when the field names none, so that the entry before decides
  std::string file;
  std::string section;
  std::string key;
  std::string value;                 // as written, with $WINDOWS or $SYSTEM not yet replaced
  std::optional<std::string> extra;  // the first item after the value, when the rest is longer than one character
};
IniEntry ParseIniEntry(const std::string& entry);

// An entry of Reg32: root, subkey, value name, a field that nothing reads, and the expected value, which is the whole
// rest of the entry, commas included.
struct RegistryEntry {
  std::string root;
  std::string subkey;
  std::string name;
  std::string expected;
};
RegistryEntry ParseRegistryEntry(const std::string& entry);

// Replaces a leading $WINDOWS or $SYSTEM (any case), unless the result would be longer than `width`. $SYSTEM is the
// folder SYSTEM of the Windows folder, on every system.
std::string ExpandPathVariable(const std::string& path, size_t width, std::string_view windowsFolder);

// 1 when `a` is newer, -1 when it is older, else 0. Components count as numbers, so that 4.10 is newer than 4.9; what
// follows the digits of a component decides, as text without regard to case, between equal numbers. Components that
// only one of the two has do not count.
int CompareVersions(std::string_view a, std::string_view b);

struct Date {
  int year = 0;  // since 1900
  int month = 0;
  int day = 0;

  auto operator<=>(const Date&) const = default;
};

// Month, day and a year of two or four digits, separated by "-", "/" or "\". What cannot be read is 0.
Date ParseDate(std::string_view text);

}  // namespace mw::mmcheck
