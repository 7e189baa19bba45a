// The profiles that a process has loaded: reading them, noticing another's change, and writing them back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "common/mwini32/profile.h"
#include "common/mwini32/profile_file.h"

namespace mw::ini {

struct CachedProfile {
  std::string name;  // as the caller gave it; two names for one file are two records
  Profile content;
  bool dirty = false;
  bool stripQuotes = true;
  bool checkTime = true;
  FILETIME loadTime{};
  Encoding encoding = Encoding::Ansi;
  bool writable = true;     // false for a file whose characters the code page cannot all hold: it is only read
  std::vector<Edit> edits;  // since the file was read or written back
  uint64_t diskHash = 0;    // of the bytes that it then held

  // Makes the change and keeps it for the write-back. False when there was nothing to change, or when the change would
  // have to be written to a file that is only read.
  bool Change(const Edit& edit, bool dirties = true);
};

class ProfileCache {
 public:
  // A write-back that fails says so in a box, except while the loader holds its lock: a modal box there can hang the
  // process.
  enum class Failure { Shown, Quiet };

  // The record, loaded anew when the file has changed; null when the file exists but cannot be read as a profile.
  CachedProfile* Lookup(std::string_view name);

  // These succeed when there is nothing to write. A record that cannot be written back stays, with its changes.
  bool Flush(std::string_view name);
  bool Drop(std::string_view name);
  void DropAll(Failure failure = Failure::Shown);

  static bool Dump(const CachedProfile& profile, std::string_view target);
  int DumpAll(std::string_view target) const;

 private:
  using Record = std::list<CachedProfile>::iterator;

  Record Find(std::string_view name);
  CachedProfile* Load(std::string_view name);

  std::list<CachedProfile> profiles_;  // the newest first
};

}  // namespace mw::ini
