#include "common/mwini32/profile_cache.h"

#include <algorithm>
#include <cstdio>

#include "common/mw_tcs32/mw_tcs32.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::ini {
namespace {

// Empty when a bare name has no folder to lie in.
std::string PathOf(std::string_view name) {
  if (name.find('\\') != std::string_view::npos) return std::string(name);
  static const std::string folder = ModuleFolder(ThisModule());
  return folder.empty() ? "" : JoinPath(folder, name);
}

std::optional<FILETIME> WriteTimeOf(std::string_view name) {
  const File file = File::OpenForReading(PathOf(name));
  return file ? file.WriteTime() : std::nullopt;
}

bool IsStale(const CachedProfile& profile) {
  const auto time = WriteTimeOf(profile.name);
  return !time || CompareFileTime(&*time, &profile.loadTime) > 0;
}

// A file is read whole or not at all: half a profile must not pass for the whole, since a write-back would lose the
// rest.
bool Read(const std::string& path, Profile& profile) {
  if (path.empty()) return false;
  RecoverReplacement(path);  // a killed write-back may have left the path empty
  const auto text = ReadWholeFile(path);
  if (!text) return LastErrorIsNotFound();
  profile.Parse(*text);
  return true;
}

bool WriteBack(CachedProfile& profile, ProfileCache::Failure failure = ProfileCache::Failure::Shown) {
  if (!profile.dirty) return true;
  if (!ProfileCache::Dump(profile, profile.name, failure)) return false;
  profile.dirty = false;
  profile.loadTime = WriteTimeOf(profile.name).value_or(FILETIME{});
  return true;
}

}  // namespace

CachedProfile* ProfileCache::Lookup(std::string_view name) {
  const Record record = Find(name);
  if (record != profiles_.end()) {
    const bool outdated = record->checkTime && IsStale(*record);
    if (!outdated || !WriteBack(*record)) return &*record;
    profiles_.erase(record);
  }
  return Load(name);
}

bool ProfileCache::Flush(std::string_view name) {
  const Record record = Find(name);
  return record == profiles_.end() || WriteBack(*record);
}

bool ProfileCache::Drop(std::string_view name) {
  if (!Flush(name)) return false;
  if (const Record record = Find(name); record != profiles_.end()) profiles_.erase(record);
  return true;
}

void ProfileCache::DropAll(Failure failure) {
  profiles_.remove_if([&](CachedProfile& profile) { return WriteBack(profile, failure); });
}

bool ProfileCache::Dump(const CachedProfile& profile, std::string_view target, Failure failure) {
  const std::string path = PathOf(target);
  if (!path.empty() && SaveFile(path, profile.content.Text(Profile::Style::File))) return true;
  if (failure == Failure::Shown) return mw_tcsFailToWriteFile(nullptr, path.c_str());
  OutputDebugStringA(("mwini32: could not write back " + path + "\n").c_str());
  return false;
}

int ProfileCache::DumpAll(std::string_view target) const {
  const std::string rule(32, '=');
  Replacement dump(PathOf(target));
  if (!dump) return 0;
  for (const auto& profile : profiles_) {
    dump.Write(";;;" + rule + "> " + profile.name + " <" + rule + ";;;\r\n\r\n");
    dump.Write(profile.content.Text(Profile::Style::Dump));
  }
  return dump.Commit() ? 0 : EOF;
}

ProfileCache::Record ProfileCache::Find(std::string_view name) {
  return std::ranges::find_if(profiles_, [&](const CachedProfile& profile) {
    return profile.name == name || EqualNoCase(profile.name, name);  // the first test is the quick and usual one
  });
}

CachedProfile* ProfileCache::Load(std::string_view name) {
  std::list<CachedProfile> loaded(1);
  CachedProfile& profile = loaded.front();
  profile.name = name;
  profile.loadTime = WriteTimeOf(name).value_or(FILETIME{});
  if (!Read(PathOf(name), profile.content)) return nullptr;
  profiles_.splice(profiles_.begin(), loaded);
  return &profile;
}

}  // namespace mw::ini
