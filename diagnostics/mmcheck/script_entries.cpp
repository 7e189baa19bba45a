#include "diagnostics/mmcheck/script_entries.h"

#include <algorithm>
#include <cstdlib>

#include "support/text.h"

namespace mw::mmcheck {
namespace {

// The widths of the fields.
constexpr size_t kFinNameWidth = 31;
constexpr size_t kVersionWidth = 15;
constexpr size_t kDriverNameWidth = 35;
constexpr size_t kNumberWidth = 19;
constexpr size_t kIniFileWidth = 31;
constexpr size_t kRegistryTextWidth = 227;

constexpr int kFirstYear = 1900;

int Number(std::string_view text) { return std::atoi(std::string(text).c_str()); }

int Order(int a, int b) { return (a > b) - (a < b); }

// The number that a version component begins with, and the text after its digits.
struct Component {
  std::string_view digits;  // without leading zeros, so that the longer is the larger
  std::string_view rest;
};

Component ComponentOf(std::string_view text) {
  text = TrimLeft(text, " ");
  const size_t end = std::min(text.find_first_not_of("0123456789"), text.size());
  std::string_view digits = text.substr(0, end);
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  return {digits, text.substr(end)};
}

int CompareComponents(std::string_view a, std::string_view b) {
  const Component left = ComponentOf(a), right = ComponentOf(b);
  if (left.digits.size() != right.digits.size()) return Order(left.digits.size(), right.digits.size());
  if (const int order = Order(left.digits.compare(right.digits), 0); order != 0) return order;
  return Order(CompareNoCase(left.rest, right.rest), 0);
}

}  // namespace

std::string Fields::Next(size_t width) {
  const size_t comma = rest_.find(',');
  std::string field = rest_.substr(0, std::min(comma, width));
  rest_.erase(0, comma == std::string::npos ? comma : comma + 1);
  return field;
}

std::string FinNameOf(const std::string& checkEntry) { return Fields(checkEntry).Next(kFinNameWidth); }

VersionEntry ParseVersionEntry(const std::string& entry) {
  Fields fields(entry);
  VersionEntry parsed;
  parsed.version = fields.Next(kVersionWidth);
  parsed.path = fields.Next(kVersionPathWidth);
  parsed.size = fields.Next(kNumberWidth);
  parsed.date = fields.Next(kNumberWidth);
  return parsed;
}

DriverEntry ParseDriverEntry(const std::string& entry) {
  Fields fields(entry);
  DriverEntry parsed;
  parsed.place = fields.Next();
  parsed.name = fields.Next(kDriverNameWidth);
  parsed.size = fields.Next(kNumberWidth);
  parsed.date = fields.Next(kNumberWidth);
  return parsed;
}

IniEntry ParseIniEntry(const std::string& entry) {
  Fields fields(entry);
  IniEntry parsed;
  parsed.flag = fields.Next();
  const std::string operation = fields.Next();
  if (const std::string_view named = TrimLeft(operation, " "); !named.empty()) parsed.operation = named.front() - '0';
  parsed.file = fields.Next(kIniFileWidth);
  parsed.section = fields.Next(kIniTextWidth);
  parsed.key = fields.Next(kIniTextWidth);
  parsed.value = fields.Next(kIniTextWidth);
  const std::string extra(TrimLeft(fields.Rest(), " "));
  if (extra.size() > 1) parsed.extra = Fields(extra).Next(kIniTextWidth);
  return parsed;
}

RegistryEntry ParseRegistryEntry(const std::string& entry) {
  Fields fields(entry);
  RegistryEntry parsed;
  parsed.root = fields.Next();
  parsed.subkey = fields.Next(kRegistryTextWidth);
  parsed.name = fields.Next(kRegistryTextWidth);
  fields.Next();
  parsed.expected = fields.Rest().substr(0, kRegistryTextWidth);
  return parsed;
}

std::string ExpandPathVariable(const std::string& path, size_t width, std::string_view windowsFolder) {
  const std::string variable = path.substr(0, path.find_first_of("\\/"));
  std::string folder;
  if (EqualNoCase(variable, "$WINDOWS")) folder = windowsFolder;
  if (EqualNoCase(variable, "$SYSTEM") && !windowsFolder.empty()) {
    folder = std::string(windowsFolder) + (windowsFolder.ends_with('\\') ? "" : "\\") + "SYSTEM";
  }
  const std::string expanded = folder + path.substr(variable.size());
  return folder.empty() || expanded.size() > width ? path : expanded;
}

int CompareVersions(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return Order(!a.empty(), !b.empty());
  const auto left = Split(a, '.'), right = Split(b, '.');
  for (size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
    if (const int order = CompareComponents(left[i], right[i]); order != 0) return order;
  }
  return 0;
}

Date ParseDate(std::string_view text) {
  const std::string uniform = ReplaceAll(ReplaceAll(text, "/", "-"), "\\", "-");
  const auto parts = Split(uniform, '-');
  Date date;
  if (parts.size() < 2 || parts[0].size() > 2) return date;
  date.month = Number(parts[0]);
  if (parts.size() < 3 || parts[1].size() > 2) return date;
  date.day = Number(parts[1]);
  if (parts.size() == 3 && parts[2].size() <= 2) date.year = Number(parts[2]);
  if (parts.size() == 3 && parts[2].size() == 4) date.year = Number(parts[2]) - kFirstYear;
  return date;
}

}  // namespace mw::mmcheck
