// One parse of the file serves all of a section's keys.
#include "problems/fixes/mwconflc/profile_section.h"

#include "common/mwini32/mwini32.h"
#include "support/handle.h"

namespace conflicts {

void VisitSection(const std::string& file, const std::string& section, const EntryVisitor& visit) {
  if (!mwBeginFastProfile(file.c_str())) return;
  // A fast profile is never read again while it is cached, and the next check must see the file as it is then.
  const mw::ScopeExit drop([&] { mwGetProfileInt(nullptr, nullptr, 0, file.c_str()); });
  mwBeginDupKeySection(section.c_str(), file.c_str());

  char* keys = mwGetProfileString(section.c_str(), nullptr, file.c_str());
  const mw::ScopeExit releaseKeys([&] { mwFreeProfileString(keys); });
  for (char* key = keys; key && *key;) {
    // The next key is found before this one is handed over, since the visitor may change its text.
    char* const next = key + lstrlenA(key) + 1;
    char* value = mwGetProfileString(section.c_str(), key, file.c_str());
    const mw::ScopeExit releaseValue([&] { mwFreeProfileString(value); });
    char none[] = "";
    if (!visit(key, value ? value : none)) return;
    key = next;
  }
}

std::vector<ProfileEntry> ReadSection(const std::string& file, const std::string& section) {
  std::vector<ProfileEntry> entries;
  VisitSection(file, section, [&](char* key, char* value) {
    entries.push_back({key, value});
    return true;
  });
  return entries;
}

}  // namespace conflicts
