// Measuring what is free: memory, and the resources of Windows 9x through its 16-bit USER.
#include "agents/reswatch/system_resources.h"

#include <utility>

#include "support/file.h"
#include "support/handle.h"
#include "support/path.h"
#include "support/system.h"

namespace reswatch {
namespace {

using mw::Module;

constexpr DWORD kLoadLibrary16 = 35;
constexpr DWORD kFreeLibrary16 = 36;
constexpr DWORD kGetProcAddress16 = 37;
constexpr WORD kFirstModuleHandle = 32;  // below it are error codes
constexpr char kKernelStandIn[] = "kernel16.dll";

// With the numbers by which GetFreeSystemResources knows them.
constexpr std::pair<Quantity, DWORD> kResources[] = {{kSystem, 0}, {kGdi, 1}, {kUser, 2}};

// Windows 9x refuses to look up KERNEL32's ordinals, so its export table is read by hand.
template <typename Function>
Function* ExportByOrdinal(HMODULE module, DWORD ordinal) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* stub = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (!stub || stub->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
  const auto* header = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + stub->e_lfanew);
  if (header->Signature != IMAGE_NT_SIGNATURE) return nullptr;

  const IMAGE_DATA_DIRECTORY& directory = header->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (directory.VirtualAddress == 0) return nullptr;
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
  // KERNEL32's ordinals begin at 1; a linker may begin elsewhere, and the directory says where.
  const DWORD index = ordinal - exports->Base;
  if (ordinal < exports->Base || index >= exports->NumberOfFunctions) return nullptr;
  const DWORD address = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions)[index];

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

void ReadFreeResources(HMODULE kernel, Measurements& measured) {
  const auto load = ExportByOrdinal<WORD WINAPI(const char*)>(kernel, kLoadLibrary16);
  const auto unload = ExportByOrdinal<void WINAPI(WORD)>(kernel, kFreeLibrary16);
  const auto find = ExportByOrdinal<DWORD WINAPI(WORD, const char*)>(kernel, kGetProcAddress16);
  void* thunk = mw::FindExport<void>(kernel, "QT_Thunk");
  const WORD user = load && unload && find && thunk ? load("USER.EXE") : 0;
  if (user < kFirstModuleHandle) return;
  if (const DWORD function = find(user, "GetFreeSystemResources")) {
    for (const auto& [quantity, number] : kResources) measured[quantity] = CallThroughThunk(thunk, function, number);
  }
  unload(user);
}

// A test puts a DLL of this name beside the program, whose export table holds the four calls as KERNEL32 of Windows 9x
// does. It is loaded for one reading at a time.
Module LoadKernelStandIn() {
  const std::string path = mw::JoinPath(mw::ModuleFolder(nullptr), kKernelStandIn);
  return Module(mw::IsFile(path) ? LoadLibraryA(path.c_str()) : nullptr);
}

}  // namespace

Measurements Measure(const ResourceThresholds& thresholds) {
  MEMORYSTATUS memory{.dwLength = sizeof memory};
  GlobalMemoryStatus(&memory);
  Measurements measured{static_cast<int>(memory.dwAvailVirtual >> 20)};
  const bool wanted = thresholds[kGdi].enabled || thresholds[kUser].enabled || thresholds[kSystem].enabled;
  if (!wanted) return measured;
  // NT's KERNEL32 has other calls under those ordinals.
  const Module standIn = LoadKernelStandIn();
  const HMODULE kernel = standIn ? standIn.Get() : mw::IsWindowsNT() ? nullptr : GetModuleHandleA("KERNEL32.DLL");
  if (kernel) ReadFreeResources(kernel, measured);
  return measured;
}

}  // namespace reswatch
