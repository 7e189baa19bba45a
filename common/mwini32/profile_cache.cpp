#include "common/mwini32/profile_cache.h"

#include <algorithm>
#include <cstdio>

#include "common/mw_tcs32/mw_tcs32.h"
#include "support/file.h"
#include "support/file_lock.h"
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

// A file is read whole or not at all: half a profile, or something that is none, must not pass for the whole, since a
// write-back would lose the rest.
bool Read(ProfileFile& file, CachedProfile& profile) {
  // Taken first, so that a change made meanwhile by a writer that takes no lock is noticed.
  profile.loadTime = WriteTimeOf(profile.name).value_or(FILETIME{});
  const auto bytes = file.Read();
  const auto decoded = bytes ? Decode(*bytes) : std::nullopt;
  if (!decoded) return false;
  profile.content = Profile();
  profile.content.Parse(decoded->text);
  profile.encoding = decoded->encoding;
  profile.writable = decoded->exact;
  profile.diskHash = HashOf(*bytes);
  return true;
}

bool Report(const std::string& path, ProfileCache::Failure failure) {
  if (failure == ProfileCache::Failure::Shown) return mw_tcsFailToWriteFile(nullptr, path.c_str());
  OutputDebugStringA(("mwini32: could not write back " + path + "\n").c_str());
  return false;
}

// Another process may have written the file since it was read: the changes are then made again to what it wrote, so
// that neither loses the other's.
bool Store(CachedProfile& profile) {
  const std::string path = PathOf(profile.name);
  if (path.empty()) return false;
  ProfileFile file(path);
  const auto bytes = file.Read();
  if (!bytes) return false;
  if (HashOf(*bytes) != profile.diskHash) {
    const auto decoded = Decode(*bytes);
    if (!decoded || !decoded->exact) return false;  // no longer a profile, or one that cannot be written back
    Profile merged;
    merged.Parse(decoded->text);
    for (const Edit& edit : profile.edits) merged.Apply(edit);
    merged.TakeModesFrom(profile.content);
    profile.content = std::move(merged);
    profile.encoding = decoded->encoding;
  }
  const std::string written = Encode(profile.encoding, profile.content.Text(Profile::Style::File));
  if (!file.Write(written)) return false;
  profile.diskHash = HashOf(written);
  profile.loadTime = WriteTimeOf(profile.name).value_or(FILETIME{});
  return true;
}

bool WriteBack(CachedProfile& profile, ProfileCache::Failure failure = ProfileCache::Failure::Shown) {
  if (!profile.dirty) return true;
  if (!Store(profile)) return Report(PathOf(profile.name), failure);
  profile.dirty = false;
  profile.edits.clear();
  return true;
}

bool WriteText(std::string_view target, std::string_view text) {
  const std::string path = PathOf(target);
  if (path.empty()) return false;
  ProfileFile file(path);
  return file.Read() && file.Write(text);
}

}  // namespace

bool CachedProfile::Change(const Edit& edit, bool dirties) {
  if (dirties && !writable) return false;
  if (!content.Apply(edit)) return false;
  edits.push_back(edit);
  dirty = dirty || dirties;
  return true;
}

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

bool ProfileCache::Dump(const CachedProfile& profile, std::string_view target) {
  if (WriteText(target, profile.content.Text(Profile::Style::File))) return true;
  return mw_tcsFailToWriteFile(nullptr, PathOf(target).c_str());
}

int ProfileCache::DumpAll(std::string_view target) const {
  const std::string rule(32, '=');
  std::string text;
  for (const auto& profile : profiles_) {
    text += ";;;" + rule + "> " + profile.name + " <" + rule + ";;;\r\n\r\n";
    text += profile.content.Text(Profile::Style::Dump);
  }
  return WriteText(target, text) ? 0 : EOF;
}

ProfileCache::Record ProfileCache::Find(std::string_view name) {
  return std::ranges::find_if(profiles_, [&](const CachedProfile& profile) {
    return profile.name == name || EqualNoCase(profile.name, name);  // the first test is the quick and usual one
  });
}

CachedProfile* ProfileCache::Load(std::string_view name) {
  const std::string path = PathOf(name);
  if (path.empty()) return nullptr;
  RecoverReplacement(path);  // an earlier version's write-back, cut off between its renames, may have left it empty
  std::list<CachedProfile> loaded(1);
  CachedProfile& profile = loaded.front();
  profile.name = name;
  ProfileFile file(path);
  if (!Read(file, profile)) return nullptr;
  profiles_.splice(profiles_.begin(), loaded);
  return &profile;
}

}  // namespace mw::ini
