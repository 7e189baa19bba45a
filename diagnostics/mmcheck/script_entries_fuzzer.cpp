// Each line of the input is taken for an entry of every kind: its fields keep their widths, a replaced variable fits
// its field, and versions compare both ways alike.
#include <cstdlib>
#include <string>

#include "diagnostics/mmcheck/script_entries.h"
#include "support/text.h"

namespace {

using namespace mw::mmcheck;

void Require(bool condition) {
  if (!condition) std::abort();
}

void ReadEntry(const std::string& line) {
  const VersionEntry version = ParseVersionEntry(line);
  Require(version.version.size() <= 15 && version.path.size() <= kVersionPathWidth && version.size.size() <= 19 &&
          version.date.size() <= 19);
  const std::string path = ExpandPathVariable(version.path, kVersionPathWidth, "C:\\WINDOWS");
  Require(path.size() <= kVersionPathWidth);

  const DriverEntry driver = ParseDriverEntry(line);
  Require(driver.name.size() <= 35 && driver.size.size() <= 19 && driver.date.size() <= 19);
  const Date date = ParseDate(driver.date);
  Require(date.month >= 0 && date.month <= 99 && date.day >= 0 && date.day <= 99);

  const IniEntry ini = ParseIniEntry(line);
  Require(ini.file.size() <= 31 && ini.section.size() <= kIniTextWidth && ini.key.size() <= kIniTextWidth &&
          ini.value.size() <= kIniTextWidth && (!ini.extra || ini.extra->size() <= kIniTextWidth));
  Require(ExpandPathVariable(ini.value, kIniTextWidth, "C:\\WINDOWS").size() <= kIniTextWidth);

  const RegistryEntry registry = ParseRegistryEntry(line);
  Require(registry.subkey.size() <= 227 && registry.name.size() <= 227 && registry.expected.size() <= 227);
  Require(FinNameOf(line).size() <= 31);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  const auto lines = mw::SplitLines({data, size});
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line(lines[i]);
    ReadEntry(line);
    Require(CompareVersions(line, line) == 0);
    if (i > 0) Require(CompareVersions(lines[i - 1], line) == -CompareVersions(line, lines[i - 1]));
  }
  return 0;
}
