#include "diagnostics/mmcheck/comparisons.h"

#include <cstdlib>

#include "support/file.h"

namespace mw::mmcheck {
namespace {

constexpr int kFirstYear = 1900;

}  // namespace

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
