// The exports: each finds the file's record and hands on to it.
#include <cstdlib>
#include <new>

#include "common/mw_tcs32/mw_tcs32.h"
#include "common/mwini32/mwini32.h"
#include "common/mwini32/profile_cache.h"
#include "support/handle.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

using mw::ini::CachedProfile;
using mw::ini::CachedSection;
using mw::ini::Profile;

namespace {

mw::ini::ProfileCache cache;

// Gives `failure`, after the stock box, when memory runs out.
template <typename Result, typename Body>
Result Attempt(Result failure, Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    mw_tcsFailedMalloc(nullptr);
    return failure;
  }
}

template <typename Result, typename Body>
Result WithProfile(const char* file, Result failure, Body body) {
  return Attempt(failure, [&]() -> Result {
    CachedProfile* profile = file ? cache.Lookup(file) : nullptr;
    return profile ? body(*profile) : failure;
  });
}

// Does nothing when the section is missing.
template <typename Body>
void WithSection(const char* name, const char* file, Body body) {
  WithProfile(file, false, [&](CachedProfile& profile) {
    CachedSection* section = name ? profile.content.Find(name) : nullptr;
    if (section) body(*section, profile);
    return section != nullptr;
  });
}

char* CopyOf(std::string_view text) {
  char* copy = mw::DuplicateText(text);
  if (!copy) throw std::bad_alloc();
  return copy;
}

char* CopyOfList(const std::string& names) { return names.empty() ? nullptr : CopyOf(names); }

std::string_view WithoutQuotes(std::string_view value) {
  const bool quoted =
      value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
  return quoted ? value.substr(1, value.size() - 2) : value;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* ending) {
  // When the process ends, its other threads are gone, and nothing can wait for the loader's lock while the box of a
  // failed write-back is shown. A library that is freed while they run shows none, since a box then can hang them.
  using Failure = mw::ini::ProfileCache::Failure;
  const Failure failure = ending ? Failure::Shown : Failure::Quiet;
  if (reason == DLL_PROCESS_DETACH) mw::Guarded([&] { cache.DropAll(failure); });
  return TRUE;
}

void WINAPI mwCleanUpProfile() {
  Attempt(false, [] {
    cache.DropAll();
    return true;
  });
}

int WINAPI mwFreeProfileString(char* text) {
  mw_tcsFree(text);
  return 0;
}

char* WINAPI mwGetProfileString(const char* section, const char* key, const char* file) {
  return WithProfile<char*>(file, nullptr, [&](CachedProfile& profile) -> char* {
    if (!section) return CopyOfList(profile.content.SectionNames());
    CachedSection* found = profile.content.Find(section);
    if (!found) return nullptr;
    if (!key) return CopyOfList(Profile::KeyNames(*found));
    const std::string* value = found->Read(key);
    if (!value) return nullptr;
    return CopyOf(profile.stripQuotes ? WithoutQuotes(*value) : *value);
  });
}

int WINAPI mwGetProfileInt(const char* section, const char* key, int fallback, const char* file) {
  if (!section) return Attempt(false, [&] { return cache.Drop(mw::TextOf(file)); }) ? fallback : !fallback;
  const mw::Malloced<char> value(mwGetProfileString(section, key, file));
  return value ? std::atoi(value.get()) : fallback;
}

BOOL WINAPI mwWriteProfileString(const char* section, const char* key, const char* value, const char* file) {
  if (!section) return Attempt(false, [&] { return cache.Flush(mw::TextOf(file)); });
  return WithProfile(file, false, [&](CachedProfile& profile) {
    using Kind = mw::ini::Edit::Kind;
    if (key && key == mw::ini::kCommentKey) {
      profile.Change({Kind::AddSection, section}, false);
      return false;
    }
    const CachedSection* target = profile.content.Find(section);
    const bool duplicates = target && target->HasDuplicateKeys();
    const Kind kind = !key ? Kind::Clear : duplicates ? Kind::Append : Kind::Write;
    return profile.Change(
        {kind, section, std::string(mw::TextOf(key)), value ? std::optional<std::string>(value) : std::nullopt});
  });
}

int WINAPI mwDumpProfile(const char* file, const char* target) {
  return Attempt(0, [&]() -> int {
    const std::string path = target ? target : mw::JoinPath(mw::WindowsFolder(), "MW_INI.TXT");
    const CachedProfile* profile = file ? cache.Lookup(file) : nullptr;
    return profile ? mw::ini::ProfileCache::Dump(*profile, path) : cache.DumpAll(path);
  });
}

void* WINAPI mwBeginFastProfile(const char* file) {
  return WithProfile<void*>(file, nullptr, [](CachedProfile& profile) -> void* {
    profile.checkTime = false;
    return &profile;
  });
}

void* WINAPI mwEndFastProfile(const char* file) { return mwBeginFastProfile(file); }

void WINAPI mwBeginDupKeySection(const char* section, const char* file) {
  WithSection(section, file, [](CachedSection& found, CachedProfile&) { found.BeginDuplicateKeys(); });
}

void WINAPI mwEndDupKeySection(const char* section, const char* file) {
  WithSection(section, file, [](CachedSection& found, CachedProfile&) { found.EndDuplicateKeys(); });
}

BOOL WINAPI mwDeleteDupKeyValue(const char* section, const char* key, const char* value, const char* file) {
  if (!section || !key || !value || !file) return FALSE;
  WithSection(section, file, [&](CachedSection& found, CachedProfile& profile) {
    found.EndDuplicateKeys();
    profile.Change({mw::ini::Edit::Kind::DeleteValue, section, key, value});
  });
  return TRUE;
}

BOOL WINAPI mwSetProfileStripQuotes(const char* file, BOOL strip) {
  return WithProfile(file, false, [&](CachedProfile& profile) { return std::exchange(profile.stripQuotes, strip); });
}

BOOL WINAPI mwBeginValuelessKeySection(const char* section, const char* file) {
  if (!section) return FALSE;
  return WithProfile(file, false, [&](CachedProfile& profile) {
    using Kind = mw::ini::Edit::Kind;
    profile.Change({Kind::AddSection, section}, false);
    const CachedSection& found = *profile.content.Find(section);
    const bool earlier = found.IsValueless() || found.Keys().empty();
    profile.Change({Kind::SetValueless, section, "", std::nullopt, true}, false);
    return earlier;
  });
}

void WINAPI mwEndValuelessKeySection(const char* section, const char* file, BOOL mark) {
  WithSection(section, file, [&](CachedSection&, CachedProfile& profile) {
    profile.Change({mw::ini::Edit::Kind::SetValueless, section, "", std::nullopt, mark != FALSE}, false);
  });
}

BOOL WINAPI mwIsValuelessKeySection(const char* section, const char* file) {
  bool valueless = false;
  WithSection(section, file, [&](CachedSection& found, CachedProfile&) { valueless = found.IsValueless(); });
  return valueless;
}
