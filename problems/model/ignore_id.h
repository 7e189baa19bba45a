// The form of the ids in the ignore list, on which the checks and the problem manager must agree.
#pragma once

#include <string>

inline constexpr char kSystemCheckPrefix[] = "6.5.2.1.3.WSMChk";
inline constexpr char kApplicationCheckPrefix[] = "6.5.2.1.3.AppChk";
inline constexpr char kReactiveCheckPrefix[] = "6.5.2.1.3.MiscRctvChk";

// The prefix and the three parts, joined by dots. A missing part keeps its dot.
inline std::string ComposeIgnoreId(const char* prefix, const char* part1, const char* part2, const char* part3) {
  std::string id = prefix;
  for (const char* part : {part1, part2, part3}) {
    id += '.';
    if (part) id += part;
  }
  return id;
}

// The id of one detail item of the problem that has the id `problemIgnoreId`.
inline std::string DetailIgnoreId(const std::string& problemIgnoreId, const char* detailText) {
  constexpr size_t kLongestDetailId = 255;
  return (problemIgnoreId + '.' + detailText).substr(0, kLongestDetailId);
}
