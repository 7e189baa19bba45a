// Stands in for the 16-bit calls of KERNEL32 of Windows 9x, and for the resources of 16-bit USER that they reach, as
// C:\Work\resources.ini describes them:
//   [USER]  Handle=<what loading USER.EXE gives; 2 is a failure>  GDI=  User=  System=  (percent free)
// It keeps the number of loads that are not freed yet as [USER] Loaded.
#include <windows.h>

#include <string>

namespace {

constexpr char kFacts[] = "C:\\Work\\resources.ini";
constexpr char kSection[] = "USER";
constexpr DWORD kFreeResources = 0x00170042;  // a 16:16 address
constexpr UINT kUsableHandle = 0x1234;
// QT_Thunk gives back a 16-bit result in AX; the rest of EAX is left as the 16-bit code left it.
constexpr DWORD kHighWordNoise = 0xBAD00000;

UINT Fact(const char* key, UINT otherwise) { return GetPrivateProfileIntA(kSection, key, otherwise, kFacts); }

void CountLoads(int change) {
  const std::string loaded = std::to_string(static_cast<int>(Fact("Loaded", 0)) + change);
  WritePrivateProfileStringA(kSection, "Loaded", loaded.c_str(), kFacts);
}

}  // namespace

extern "C" {

WORD WINAPI Load16(const char* name) {
  if (lstrcmpiA(name, "USER.EXE") != 0) return 2;
  const auto handle = static_cast<WORD>(Fact("Handle", kUsableHandle));
  if (handle >= 32) CountLoads(1);
  return handle;
}

void WINAPI Free16(WORD handle) {
  if (handle == Fact("Handle", kUsableHandle)) CountLoads(-1);
}

DWORD WINAPI Find16(WORD handle, const char* name) {
  return handle == Fact("Handle", kUsableHandle) && lstrcmpA(name, "GetFreeSystemResources") == 0 ? kFreeResources : 0;
}

DWORD __cdecl Answer(DWORD function, DWORD index) {
  static const char* const kKeys[] = {"System", "GDI", "User"};
  const UINT percent = function == kFreeResources && index < 3 ? Fact(kKeys[index], 0) : 0xFFFF;
  return kHighWordNoise | LOWORD(percent);
}

// The 16:16 address of the function comes in EDX, its one argument on the stack, which the caller cleans up.
__attribute__((naked)) void QT_Thunk() {
  asm("pushl 4(%esp)\n\t"
      "pushl %edx\n\t"
      "call _Answer\n\t"
      "addl $8, %esp\n\t"
      "ret");
}
}
