// Loads the log library, which empties DLLOG.LOG in the current folder, and writes to it.
//   dllog_writer COUNT [LENGTH [FILLER]]   COUNT lines, each LENGTH characters long at least; after the first that
//                                          fails, FILLER is deleted. The exit code is the number of lines that failed.
//   dllog_writer stuck                     stops for good in the middle of writing a line, after it has created
//                                          stuck.txt in the current folder
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/dllog/dllog.h"
#include "testkit/import_slot.h"

namespace {

BOOL WINAPI WriteForEver(HANDLE, const void*, DWORD, DWORD*, OVERLAPPED*) {
  CloseHandle(CreateFileA("stuck.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  Sleep(INFINITE);
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "stuck") == 0) {
    void** slot = mw::test::FindImport(GetModuleHandleA("dllog.dll"), "WriteFile");
    if (!slot || !mw::test::Overwrite(slot, reinterpret_cast<void*>(WriteForEver))) return 100;
    StringToFile(nullptr, "stuck", "", 0);
    return 101;
  }
  const int count = argc > 1 ? std::atoi(argv[1]) : 0;
  const size_t length = argc > 2 ? std::atoi(argv[2]) : 0;
  const char* filler = argc > 3 ? argv[3] : nullptr;
  int failed = 0;
  for (int number = 0; number < count; ++number) {
    std::string second = std::to_string(number);
    if (second.size() < length) second.resize(length, '.');
    if (StringToFile(nullptr, "writer", second.c_str(), 0)) continue;
    if (++failed == 1 && filler) DeleteFileA(filler);
  }
  return failed;
}
