// Making the system's calls fail, to prove an error path.
#pragma once

#include <windows.h>

#include <vector>

namespace mw::test {

// While it lives, the test program and the suite's loaded DLLs reach `replacement` when they call the import `name`.
class ImportPatch {
 public:
  // With `importer`, only that module does, which may be one of the system's.
  template <typename Function>
  ImportPatch(const char* name, Function* replacement, HMODULE importer = nullptr) {
    Install(name, reinterpret_cast<void*>(replacement), importer);
  }
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;
  ~ImportPatch();

  // The system's own function, for a replacement that passes some calls on.
  template <typename Function>
  Function* Original() const {
    return reinterpret_cast<Function*>(original_);
  }

 private:
  void Install(const char* name, void* replacement, HMODULE importer);

  std::vector<void**> slots_;
  void* original_ = nullptr;
};

// While it lives, the Nth WriteFile from now on fails as on a full disk. To fail each write in turn:
//   for (int n = 1;; ++n) {
//     const FailingWrite failing(n);
//     const bool saved = Save();
//     if (!failing.Happened()) break;
//     ...
//   }
class FailingWrite {
 public:
  explicit FailingWrite(int nth);

  bool Happened() const;

 private:
  static BOOL WINAPI Write(HANDLE file, const void* data, DWORD size, DWORD* written, OVERLAPPED* overlapped);

  ImportPatch patch_;
};

}  // namespace mw::test
