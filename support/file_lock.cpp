#include "support/file_lock.h"

#include <cstdint>

#include "support/path.h"
#include "support/text.h"

namespace mw {

uint64_t HashOf(std::string_view text) {
  uint64_t hash = 14695981039346656037ULL;
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
  return hash;
}

Handle FileMutex(std::string_view purpose, const std::string& path) {
  // A mutex's name is at most MAX_PATH long and holds no backslash, so the path goes into it as a hash.
  const std::string full = FullPath(path);
  const uint64_t hash = HashOf(FoldCase(LongPath(full.empty() ? path : full)));
  const std::string name = Format("Mendwell%.*s-%08lx%08lx", static_cast<int>(purpose.size()), purpose.data(),
                                  static_cast<unsigned long>(hash >> 32), static_cast<unsigned long>(hash));
  return Handle(CreateMutexA(nullptr, FALSE, name.c_str()));
}

MutexHold::MutexHold(HANDLE mutex, DWORD milliseconds) {
  const DWORD result = mutex ? WaitForSingleObject(mutex, milliseconds) : WAIT_FAILED;
  if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) mutex_ = mutex;
  abandoned_ = result == WAIT_ABANDONED;
}

MutexHold::~MutexHold() {
  if (mutex_) ReleaseMutex(mutex_);
}

}  // namespace mw
