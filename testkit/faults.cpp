#include "testkit/faults.h"

#include <doctest/doctest.h>

#include <cstring>

#include "support/path.h"
#include "support/system.h"
#include "testkit/import_slot.h"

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

}  // namespace

void ImportPatch::Install(const char* name, void* replacement, HMODULE importer) {
  for (BYTE* module : importer ? std::vector{reinterpret_cast<BYTE*>(importer)} : OwnModules()) {
    void** slot = FindImport(reinterpret_cast<HMODULE>(module), name);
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
