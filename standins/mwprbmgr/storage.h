// Where the manager keeps its files, the lock that processes share over them, and the dates that they carry.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "support/handle.h"

// Below the folder "Mendwell" in the Windows directory.
std::string StoragePath(std::string_view name);

// Replaces a stored file safely, making its folder first.
bool SaveStoredFile(const std::string& path, std::string_view content);

// Held while a stored file is read or changed. A thread may take it again. False when another process does not let go.
class StorageLock {
 public:
  StorageLock();
  StorageLock(const StorageLock&) = delete;
  StorageLock& operator=(const StorageLock&) = delete;
  ~StorageLock();

  explicit operator bool() const { return held_; }

 private:
  mw::Handle mutex_;
  bool held_ = false;
};

// A time is a FILETIME in UTC. Its texts are local, in the user's formats.
// CurrentTime never gives the same time twice, however coarse the clock, so a time tells two entries apart.
uint64_t CurrentTime();
std::string DateText(uint64_t time);
std::string TimeText(uint64_t time);
