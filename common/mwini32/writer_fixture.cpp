// Writes to a profile through the library, as another process beside the test.
//   mwini32_writer FILE KEY COUNT   sets KEY in section s to 0, 1 ... COUNT-1, writing the file back after each; the
//   exit
//                                   code is the number of write-backs that failed
//   mwini32_writer FILE set KEY      sets KEY in section s to 1, and leaves the write-back to the library's unloading
//   mwini32_writer FILE stop N MARK [none]
//                                   sets the key a to a long value and writes the file back, but stops for good half
//                                   way through the library's Nth write, or before it, after it has created the file
//                                   MARK
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/mwini32/mwini32.h"
#include "testkit/import_slot.h"

namespace {

const char* mark = nullptr;
int writesUntilStop = 0;
bool writeHalf = true;
decltype(WriteFile)* originalWrite = nullptr;

BOOL WINAPI WriteThenStop(HANDLE handle, const void* data, DWORD size, DWORD* written, OVERLAPPED* overlapped) {
  if (--writesUntilStop != 0) return originalWrite(handle, data, size, written, overlapped);
  DWORD half = 0;
  if (writeHalf) originalWrite(handle, data, size / 2, &half, overlapped);
  CloseHandle(CreateFileA(mark, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  Sleep(INFINITE);
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 100;
  const char* file = argv[1];
  if (std::strcmp(argv[2], "stop") == 0) {
    if (argc < 5) return 100;
    mark = argv[4];
    writeHalf = argc < 6 || std::strcmp(argv[5], "none") != 0;
    writesUntilStop = std::atoi(argv[3]);
    void** slot = mw::test::FindImport(GetModuleHandleA("mwini32.dll"), "WriteFile");
    if (!slot) return 101;
    originalWrite = reinterpret_cast<decltype(WriteFile)*>(*slot);
    if (!mw::test::Overwrite(slot, reinterpret_cast<void*>(WriteThenStop))) return 102;
    mwWriteProfileString("s", "a", std::string(20000, 'n').c_str(), file);
    return mwWriteProfileString(nullptr, nullptr, nullptr, file) ? 0 : 1;
  }
  if (std::strcmp(argv[2], "set") == 0) {
    // A window first, as the programs that use the library have: Wine starts its display for a process's first window,
    // and no longer does so while the process ends.
    DestroyWindow(CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    return mwWriteProfileString("s", argv[3], "1", file) ? 0 : 1;
  }
  const int count = std::atoi(argv[3]);
  int failed = 0;
  for (int number = 0; number < count; ++number) {
    mwWriteProfileString("s", argv[2], std::to_string(number).c_str(), file);
    if (!mwWriteProfileString(nullptr, nullptr, nullptr, file)) ++failed;
  }
  return failed;
}
