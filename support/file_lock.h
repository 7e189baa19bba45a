// Locks that the processes which use one file share. There is one for each file and purpose, taken by the file's full
// long name without regard to case: the short and the long form of a name, "/" for "\" and any case take the same one.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "support/handle.h"

namespace mw {

// A 64-bit FNV-1a hash, for names and checksums.
uint64_t HashOf(std::string_view text);

// The mutex of `path` for `purpose`; null when it cannot be made. Two files may share one, very rarely.
Handle FileMutex(std::string_view purpose, const std::string& path);

// Holds a mutex while it lives, when it can be had within the time given. One that its holder left by ending is taken
// over.
class MutexHold {
 public:
  MutexHold(HANDLE mutex, DWORD milliseconds);
  MutexHold(const MutexHold&) = delete;
  MutexHold& operator=(const MutexHold&) = delete;
  ~MutexHold();

  explicit operator bool() const { return mutex_ != nullptr; }
  // Whether the one that held it before ended without letting it go: what it was doing may be half done.
  bool Abandoned() const { return abandoned_; }

 private:
  HANDLE mutex_ = nullptr;
  bool abandoned_ = false;
};

}  // namespace mw
