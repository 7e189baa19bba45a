// Files behind handles of the C runtime, which is what mwcmp32 and its callers pass each other.
#pragma once

#include <windows.h>

namespace mwcmp {

class RuntimeFile {
 public:
  static RuntimeFile OpenForReading(const char* path);
  // Fails for a file that is not there.
  static RuntimeFile OpenExistingForWriting(const char* path);
  // Works on a duplicate of a handle that stays its owner's.
  static RuntimeFile OverHandle(HANDLE handle);

  RuntimeFile(const RuntimeFile&) = delete;
  RuntimeFile& operator=(const RuntimeFile&) = delete;
  ~RuntimeFile() { Close(); }

  explicit operator bool() const { return handle_ >= 0; }
  int Get() const { return handle_; }
  bool Close();

 private:
  explicit RuntimeFile(int handle) : handle_(handle) {}

  int handle_;
};

bool IsOpenHandle(const int* handle);

// Also under two different names.
bool AreOneFile(int first, int second);

// Sets all three times. A date that is none leaves them as they are, and is no failure.
bool SetDosTime(int handle, WORD dosDate, WORD dosTime);

}  // namespace mwcmp
