#include "standins/dlkernel/arena.h"

#include <cstring>

#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace dlkernel {
namespace {

struct Spread {
  DWORD round;  // counts the starts, so that a process is entered once for each
  CodeRange patch;
  BYTE bytes[8];
  HMODULE patchedModule;
  HMODULE driver;
  HMODULE interceptor;
  char interceptorPath[MAX_PATH];
};
Spread spread __attribute__((section(".shared"), shared)) = {};

HHOOK hook = nullptr;
DWORD enteredRound = 0;

HMODULE ModuleAt(const void* address) {
  MEMORY_BASIC_INFORMATION region{};
  VirtualQuery(address, &region, sizeof region);
  return static_cast<HMODULE>(region.AllocationBase);
}

HMODULE Pin(const std::string& path) { return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH); }

// Both libraries stay for the life of the process, since the patch does. One that has something else at their
// addresses is left alone.
void EnterProcess() {
  const bool sameLayout = ModuleAt(spread.patch.address) == spread.patchedModule && mw::ThisModule() == spread.driver;
  if (sameLayout && Pin(mw::ModulePath(mw::ThisModule())) && Pin(spread.interceptorPath) == spread.interceptor) {
    CopyIntoCode(spread.patch.address, spread.bytes, spread.patch.size);
  }
}

LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam) {
  if (enteredRound != spread.round) {
    enteredRound = spread.round;
    mw::Guarded(EnterProcess);
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

bool CopyIntoCode(void* destination, const void* source, DWORD size) {
  DWORD protection = 0;
  if (!VirtualProtect(destination, size, PAGE_EXECUTE_READWRITE, &protection)) return false;
  std::memcpy(destination, source, size);
  VirtualProtect(destination, size, protection, &protection);
  FlushInstructionCache(GetCurrentProcess(), destination, size);
  return true;
}

bool StartSpreading(CodeRange patch, const void* interceptor) {
  if (hook || !patch.address || patch.size > sizeof spread.bytes) return false;
  spread.patch = patch;
  std::memcpy(spread.bytes, patch.address, patch.size);
  spread.patchedModule = ModuleAt(patch.address);
  spread.driver = mw::ThisModule();
  spread.interceptor = ModuleAt(interceptor);
  mw::CopyText(spread.interceptorPath, mw::ModulePath(spread.interceptor));
  enteredRound = ++spread.round;

  hook = SetWindowsHookExA(WH_GETMESSAGE, OnMessage, mw::ThisModule(), 0);
  PostMessageA(HWND_BROADCAST, WM_NULL, 0, 0);  // for the programs that are idle
  return hook != nullptr;
}

void StopSpreading() {
  if (hook) UnhookWindowsHookEx(hook);
  hook = nullptr;
}

}  // namespace dlkernel
