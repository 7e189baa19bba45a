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

namespace {

BOOL WINAPI WriteForEver(HANDLE, const void*, DWORD, DWORD*, OVERLAPPED*) {
  CloseHandle(CreateFileA("stuck.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  Sleep(INFINITE);
  return FALSE;
}

// Points the library's import of WriteFile at `replacement`.
bool PatchWriteFile(decltype(WriteFile)* replacement) {
  auto* module = reinterpret_cast<BYTE*>(GetModuleHandleA("dllog.dll"));
  if (!module) return false;
  const auto* header =
      reinterpret_cast<IMAGE_NT_HEADERS*>(module + reinterpret_cast<IMAGE_DOS_HEADER*>(module)->e_lfanew);
  const DWORD table = header->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(module + table); table && library->Name; ++library) {
    const auto* names = reinterpret_cast<DWORD*>(module + library->OriginalFirstThunk);
    auto* slots = reinterpret_cast<void**>(module + library->FirstThunk);
    for (size_t i = 0; names[i]; ++i) {
      if (IMAGE_SNAP_BY_ORDINAL32(names[i])) continue;
      const auto* import = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(module + names[i]);
      if (std::strcmp(reinterpret_cast<const char*>(import->Name), "WriteFile") != 0) continue;
      DWORD protection = 0;
      if (!VirtualProtect(&slots[i], sizeof slots[i], PAGE_READWRITE, &protection)) return false;
      slots[i] = reinterpret_cast<void*>(replacement);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "stuck") == 0) {
    if (!PatchWriteFile(WriteForEver)) return 100;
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
