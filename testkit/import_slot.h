// The slot through which a module calls one of its imports, for tests and for fixtures, which have no test kit.
#pragma once

#include <windows.h>

#include <cstring>

namespace mw::test {

// Null when the module does not import `name`.
inline void** FindImport(HMODULE module, const char* name) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* header = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const DWORD table = header->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + table); table && library->Name; ++library) {
    const auto* names = reinterpret_cast<DWORD*>(base + library->OriginalFirstThunk);
    for (size_t i = 0; names[i]; ++i) {
      if (IMAGE_SNAP_BY_ORDINAL32(names[i])) continue;
      const auto* import = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names[i]);
      if (std::strcmp(reinterpret_cast<const char*>(import->Name), name) == 0) {
        return reinterpret_cast<void**>(base + library->FirstThunk) + i;
      }
    }
  }
  return nullptr;
}

// False when its module has been unloaded.
inline bool Overwrite(void** slot, void* function) {
  DWORD protection = 0;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return false;
  *slot = function;
  VirtualProtect(slot, sizeof *slot, protection, &protection);
  return true;
}

}  // namespace mw::test
