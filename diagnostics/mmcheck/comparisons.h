// The versions, sizes and dates of a script, held against each other and against files.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mw::mmcheck {

// 1 when `a` is newer, -1 when it is older, else 0. The first component counts as a number and the others as text, so
// that 2.5 is newer than 2.10. Components that only one of the two has do not count.
int CompareVersions(std::string_view a, std::string_view b);

struct Date {
  int year = 0;  // since 1900
  int month = 0;
  int day = 0;

  auto operator<=>(const Date&) const = default;
};

// Month, day and a year of two or four digits, separated by "-", "/" or "\". What cannot be read is 0.
Date ParseDate(std::string_view text);

struct FileFacts {
  uint64_t size = 0;
  std::optional<Date> written;  // in local time

  bool HasSize(const std::string& field) const;
};

// Nothing when the file is missing; no size and no date when it cannot be opened.
std::optional<FileFacts> FactsOf(const std::string& path);

}  // namespace mw::mmcheck
