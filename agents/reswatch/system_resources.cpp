#include "agents/reswatch/system_resources.h"

#include <utility>

#include "support/system.h"

namespace reswatch {
namespace {

constexpr DWORD kLoadLibrary16 = 35;
constexpr DWORD kFreeLibrary16 = 36;
constexpr DWORD kGetProcAddress16 = 37;
constexpr WORD kFirstModuleHandle = 32;  // below it are error codes

// With the numbers by which GetFreeSystemResources knows them.
constexpr std::pair<Quantity, DWORD> kResources[] = {{kSystem, 0}, {kGdi, 1}, {kUser, 2}};

// Windows 9x refuses to look up KERNEL32's ordinals, so its export table is read by hand.
template <typename Function>
Function* KernelOrdinal(DWORD ordinal) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA("KERNEL32.DLL"));
  const auto* stub = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (!stub || stub->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
  const auto* header = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + stub->e_lfanew);
  if (header->Signature != IMAGE_NT_SIGNATURE) return nullptr;

  const IMAGE_DATA_DIRECTORY& directory = header->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
  if (ordinal >= exports->NumberOfFunctions) return nullptr;
  const DWORD address = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions)[ordinal - 1];

  // An address inside the directory is the text of a forwarder, not code.
  const bool isForwarder = address - directory.VirtualAddress < directory.Size;
  return address == 0 || isForwarder ? nullptr : reinterpret_cast<Function*>(base + address);
}

// QT_Thunk takes the 16:16 address in EDX, and uses the 64 bytes below its caller's frame pointer.
__attribute__((naked)) WORD CallThroughThunk(void* /*thunk*/, DWORD /*function16*/, DWORD /*argument*/) {
  asm("pushl %ebp\n\t"
      "movl %esp, %ebp\n\t"
      "subl $128, %esp\n\t"
      "pushal\n\t"
      "pushl 16(%ebp)\n\t"
      "movl 12(%ebp), %edx\n\t"
      "call *8(%ebp)\n\t"
      "leal -160(%ebp), %esp\n\t"
      "movl %eax, 28(%esp)\n\t"
      "popal\n\t"
      "leave\n\t"
      "ret");
}

void MeasureResources(Measurements& measured) {
  const auto load = KernelOrdinal<WORD WINAPI(const char*)>(kLoadLibrary16);
  const auto unload = KernelOrdinal<void WINAPI(WORD)>(kFreeLibrary16);
  const auto find = KernelOrdinal<DWORD WINAPI(WORD, const char*)>(kGetProcAddress16);
  void* thunk = mw::SystemCall<void>("KERNEL32.DLL", "QT_Thunk");
  const WORD user = load && unload && find && thunk ? load("USER.EXE") : 0;
  if (user < kFirstModuleHandle) return;
  if (const DWORD function = find(user, "GetFreeSystemResources")) {
    for (const auto& [quantity, number] : kResources) measured[quantity] = CallThroughThunk(thunk, function, number);
  }
  unload(user);
}

}  // namespace

Measurements Measure(const ResourceThresholds& thresholds) {
  MEMORYSTATUS memory{.dwLength = sizeof memory};
  GlobalMemoryStatus(&memory);
  Measurements measured{static_cast<int>(memory.dwAvailVirtual >> 20)};
  const bool wanted = thresholds[kGdi].enabled || thresholds[kUser].enabled || thresholds[kSystem].enabled;
  if (wanted && !mw::IsWindowsNT()) MeasureResources(measured);
  return measured;
}

}  // namespace reswatch
