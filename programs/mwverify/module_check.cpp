// Reading and comparing versions and dates.
#include "programs/mwverify/module_check.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdlib>

#include "programs/mwverify/location.h"
#include "support/file.h"
#include "support/path.h"
#include "support/text.h"
#include "support/version.h"

namespace verify {
namespace {

// Missing components are 0.
mw::Version ParseVersion(std::string_view text) {
  mw::Version version{};
  const auto components = mw::Split(text, '.');
  for (size_t index = 0; index < version.size() && index < components.size(); ++index) {
    version[index] = static_cast<uint16_t>(std::atol(std::string(components[index]).c_str()));
  }
  return version;
}

std::string DateText(const FILETIME& time) {
  if (time.dwLowDateTime == 0 && time.dwHighDateTime == 0) return "0";
  FILETIME local{};
  SYSTEMTIME date{};
  FileTimeToLocalFileTime(&time, &local);
  FileTimeToSystemTime(&local, &date);
  return mw::Format("%02d/%02d/%04d %02d:%02d:%02d", date.wMonth, date.wDay, date.wYear, date.wHour, date.wMinute,
                    date.wSecond);
}

// The digits of "MM/DD/YYYY hh:mm:ss" from the year down to the second, so that dates compare as texts.
std::string SortableDate(const std::string& text) {
  constexpr std::pair<size_t, size_t> kFields[] = {{6, 4}, {0, 2}, {3, 2}, {11, 2}, {14, 2}, {17, 2}};
  std::string digits;
  for (const auto& [start, length] : kFields) {
    if (start < text.size()) digits += text.substr(start, length);
  }
  return digits;
}

template <typename Value>
bool Satisfies(const Value& actual, const Value& expected, const ModuleRecord& record) {
  return record.failsWhenLater ? actual == expected : actual >= expected;
}

std::string TypeName(const std::string& path) {
  SHFILEINFOA info{};
  if (!path.empty()) SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_TYPENAME);
  return info.szTypeName;
}

void CheckDate(const ModuleRecord& record, Finding& finding) {
  const auto files = mw::ListFolder(std::string(mw::FolderOf(finding.location)), mw::FileNameOf(finding.location));
  if (files.empty() || files.front().IsFolder()) return;
  finding.actual = DateText(files.front().writeTime);
  if (!record.dateTime.empty()) finding.expected = record.dateTime;
  finding.passed = Satisfies(SortableDate(finding.actual), SortableDate(record.dateTime), record);
}

}  // namespace

Finding CheckModule(const ModuleRecord& record) {
  const Location location = Locate(record);
  Finding finding{.expected = record.version, .location = location.path, .type = TypeName(location.path)};
  if (!location.isWhole) return finding;

  const auto info = mw::VersionInfo::Of(location.path);
  if (const auto version = info ? info->FileVersion() : std::nullopt) {
    finding.actual = mw::VersionText(*version);
    finding.description = info->Text("FileDescription");
    finding.passed = Satisfies(*version, ParseVersion(record.version), record);
  } else {
    CheckDate(record, finding);
  }
  return finding;
}

}  // namespace verify
