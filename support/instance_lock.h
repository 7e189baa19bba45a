// For the programs that run one instance at a time, and that a second start finds by the class of its window.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "support/handle.h"

namespace mw {

// The mutex under which such a program looks for the window of its class and, when there is none, makes its own.
inline std::string InstanceMutexName(std::string_view windowClass) {
  return "Mendwell instance " + std::string(windowClass);
}

// Held from before a start looks for the running instance until it has made its window, so that of two starts at the
// same moment the later one finds the earlier one's window. The system gives up the mutex of a program that ends
// while holding it, and the next start then goes on.
class InstanceLock {
 public:
  explicit InstanceLock(std::string_view windowClass)
      : mutex_(CreateMutexA(nullptr, FALSE, InstanceMutexName(windowClass).c_str())) {
    // A start that hangs while it holds the mutex does not keep every later one from starting.
    constexpr DWORD kPatience = 30'000;
    const DWORD waited = mutex_ ? WaitForSingleObject(mutex_.Get(), kPatience) : WAIT_FAILED;
    owns_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock() {
    if (owns_) ReleaseMutex(mutex_.Get());
  }

 private:
  Handle mutex_;
  bool owns_ = false;
};

}  // namespace mw
