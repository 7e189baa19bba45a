// The sets and their module lines.
#include "programs/mwverify/module_sets.h"

#include <charconv>
#include <set>

#include "programs/mwverify/ini_text.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace verify {
namespace {

constexpr char kSetsSection[] = "ModuleCheck";
constexpr size_t kNarrowToken = 63;
constexpr size_t kWideToken = 127;

std::string IniPath() {
  const std::string program = mw::ModulePath(nullptr);
  return mw::JoinPath(mw::FolderOf(program), std::string(mw::StemOf(program)) + ".ini");
}

ModuleRecord ParseModule(std::string_view line) {
  return {.name = ReadToken("name:", line, kNarrowToken),
          .version = ReadToken("version:", line, kNarrowToken),
          .classId = ReadToken("comid:", line, kWideToken),
          .dateTime = ReadToken("datetime:", line, kWideToken),
          .registryPath = ReadToken("regkey:", line, kWideToken),
          .failsWhenLater = ReadNumberToken("faillaterversions", line) != 0,
          .registryHasFullPath = ReadNumberToken("fullyqualifiedregkey:", line) != 0};
}

// The number of a key "ModuleSet%d", or 0.
int SetNumberOf(std::string_view key) {
  constexpr std::string_view kPrefix = "ModuleSet";
  if (!mw::StartsWithNoCase(key, kPrefix)) return 0;
  // Only the spelling that the reader asks for: no sign and no leading zero.
  const std::string_view digits = key.substr(kPrefix.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  const bool whole = error == std::errc() && end == digits.data() + digits.size();
  return whole && digits.front() != '0' && digits.front() != '-' ? number : 0;
}

}  // namespace

std::vector<ModuleSet> ReadModuleSets() {
  const std::string path = IniPath();
  const int count = static_cast<int>(GetPrivateProfileIntA(kSetsSection, "ModuleSetCount", 0, path.c_str()));
  // The count may be any number, so the sets are those of its numbers that the file holds a line for.
  std::set<int> numbers;
  for (const mw::IniEntry& entry : mw::ReadIniSection(path, kSetsSection)) {
    const int number = SetNumberOf(entry.key);
    if (number >= 1 && number <= count) numbers.insert(number);
  }
  std::vector<ModuleSet> sets;
  for (const int number : numbers) {
    const std::string line = mw::ReadIniString(path, kSetsSection, mw::Format("ModuleSet%d", number));
    sets.push_back({ReadToken("key:", line, kNarrowToken), ReadToken("description:", line, kWideToken)});
  }
  return sets;
}

std::vector<ModuleRecord> ReadModules(const ModuleSet& set) {
  const std::string text = mw::ReadWholeFile(IniPath()).value_or("");
  std::string_view rest = FindIniSection(set.section, text).value_or("");
  std::vector<ModuleRecord> modules;
  while (const auto line = NextIniLine(rest)) {
    const ModuleRecord record = ParseModule(line->value);
    if (mw::EqualNoCase(line->name, "module") && !record.name.empty()) modules.push_back(record);
  }
  return modules;
}

}  // namespace verify
