#include "diagnostics/mmcheck/comparisons.h"

#include <algorithm>
#include <cstdlib>

#include "support/file.h"
#include "support/text.h"

namespace mw::mmcheck {
namespace {

constexpr int kFirstYear = 1900;

int Number(std::string_view text) { return std::atoi(std::string(text).c_str()); }

int Order(int a, int b) { return (a > b) - (a < b); }

}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return Order(!a.empty(), !b.empty());
  const auto left = Split(a, '.'), right = Split(b, '.');
  int order = Order(Number(left[0]), Number(right[0]));
  for (size_t i = 1; order == 0 && i < std::min(left.size(), right.size()); ++i) {
    order = Order(CompareNoCase(left[i], right[i]), 0);
  }
  return order;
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

bool FileFacts::HasSize(const std::string& field) const { return size == std::strtoul(field.c_str(), nullptr, 10); }

std::optional<FileFacts> FactsOf(const std::string& path) {
  if (!IsFile(path)) return std::nullopt;
  FileFacts facts;
  const File file = File::OpenForReading(path);
  if (!file) return facts;
  facts.size = file.Size().value_or(0);

  const auto written = file.WriteTime();
  FILETIME local;
  SYSTEMTIME time;
  if (written && FileTimeToLocalFileTime(&*written, &local) && FileTimeToSystemTime(&local, &time)) {
    facts.written = Date{time.wYear - kFirstYear, time.wMonth, time.wDay};
  }
  return facts;
}

}  // namespace mw::mmcheck
