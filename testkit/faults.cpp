#include "testkit/faults.h"

#include <doctest/doctest.h>

#include <cstring>

#include "support/path.h"
#include "support/system.h"

namespace mw::test {
namespace {

LONG writesUntilFailure = 0;

// Every loaded module that is not the system's.
std::vector<BYTE*> OwnModules() {
  std::vector<BYTE*> modules;
  MEMORY_BASIC_INFORMATION region;
  for (BYTE* at = nullptr; VirtualQuery(at, &region, sizeof region) && at + region.RegionSize > at;) {
    if (region.Type == MEM_IMAGE && region.AllocationBase == at) {
      const std::string path = ModulePath(reinterpret_cast<HMODULE>(at));
      if (!path.empty() && !IsWithin(path, WindowsFolder())) modules.push_back(at);
    }
    at += region.RegionSize;
  }
  return modules;
}

void** FindImport(BYTE* module, const char* name) {
  const auto* header =
      reinterpret_cast<IMAGE_NT_HEADERS*>(module + reinterpret_cast<IMAGE_DOS_HEADER*>(module)->e_lfanew);
  const DWORD table = header->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(module + table); table && library->Name; ++library) {
    const auto* names = reinterpret_cast<DWORD*>(module + library->OriginalFirstThunk);
    for (size_t i = 0; names[i]; ++i) {
      if (IMAGE_SNAP_BY_ORDINAL32(names[i])) continue;
      const auto* import = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(module + names[i]);
      if (std::strcmp(reinterpret_cast<const char*>(import->Name), name) == 0) {
        return reinterpret_cast<void**>(module + library->FirstThunk) + i;
      }
    }
  }
  return nullptr;
}

void Overwrite(void** slot, void* function) {
  DWORD protection = 0;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return;  // its module has been unloaded
  *slot = function;
  VirtualProtect(slot, sizeof *slot, protection, &protection);
}

}  // namespace

void ImportPatch::Install(const char* name, void* replacement, HMODULE importer) {
  for (BYTE* module : importer ? std::vector{reinterpret_cast<BYTE*>(importer)} : OwnModules()) {
    void** slot = FindImport(module, name);
    if (!slot) continue;
    original_ = *slot;
    slots_.push_back(slot);
    Overwrite(slot, replacement);
  }
  if (slots_.empty()) FAIL("nothing imports ", std::string(name));
}

ImportPatch::~ImportPatch() {
  for (void** slot : slots_) Overwrite(slot, original_);
}

FailingWrite::FailingWrite(int nth) : patch_("WriteFile", Write) { writesUntilFailure = nth; }

bool FailingWrite::Happened() const { return writesUntilFailure <= 0; }

BOOL WINAPI FailingWrite::Write(HANDLE file, const void* data, DWORD size, DWORD* written, OVERLAPPED* overlapped) {
  static const auto write = SystemCall<decltype(WriteFile)>("kernel32.dll", "WriteFile");
  if (InterlockedDecrement(&writesUntilFailure) != 0) return write(file, data, size, written, overlapped);
  if (written) *written = 0;
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

}  // namespace mw::test
