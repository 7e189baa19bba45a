// Linked into every binary that takes the compiler's runtime in whole. When a DLL is loaded, the runtime's start-up
// hands its unwind tables to the shared runtime DLL if the process has loaded that, as the suite's programs have; but
// the DLL throws and catches with its own copy of the runtime, which then knows none of its frames, and every
// exception would end the process. So they are handed to its own copy as well.
#include <windows.h>

#include <cstring>

extern "C" {
void __register_frame_info(const void* begin, void* object);
void* __deregister_frame_info(const void* begin);
}

namespace {

const void* tables = nullptr;
alignas(8) char registration[64];  // the runtime's record of the tables, which it keeps until they are taken back

const void* UnwindTables(HMODULE module) {
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    // The linker cuts ".eh_frame" to the eight characters that a section name has.
    if (std::memcmp(section->Name, ".eh_fram", 8) == 0) return base + section->VirtualAddress;
  }
  return nullptr;
}

HMODULE ThisModule() {
  MEMORY_BASIC_INFORMATION memory;
  if (VirtualQuery(reinterpret_cast<const void*>(&ThisModule), &memory, sizeof memory) == 0) return nullptr;
  return static_cast<HMODULE>(memory.AllocationBase);
}

[[gnu::constructor]] void RegisterWithOwnRuntime() {
  const HMODULE module = ThisModule();
  if (module == nullptr || module == GetModuleHandleA(nullptr) || !GetModuleHandleA("libgcc_s_dw2-1.dll")) return;
  tables = UnwindTables(module);
  if (tables != nullptr) __register_frame_info(tables, registration);
}

[[gnu::destructor]] void DeregisterFromOwnRuntime() {
  if (tables != nullptr) __deregister_frame_info(tables);
}

}  // namespace
