// A page DLL for the benchmark. As the text of its page it shows what the host's process holds: GDI objects, windows,
// and bytes of heap.
#include "pages/shared/page.h"
#include "support/text.h"
#include "testkit/bench.h"

namespace {

// Wine keeps no counts, but it accepts the low word of a handle for the handle.
constexpr int kHandles = 0x10000;

int CountGdiObjects() {
  int count = 0;
  for (int handle = 1; handle < kHandles; ++handle) count += GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
  return count;
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) { return ++*reinterpret_cast<int*>(count); }

BOOL CALLBACK CountFamily(HWND window, LPARAM count) {
  EnumChildWindows(window, CountWindow, count);
  return CountWindow(window, count);
}

int CountWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountFamily, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace

int WINAPI DLAFNotifyProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (mw::PageCommand(message, wParam) != AF_OCX_ACTIVATE) return 0;
  SetWindowTextA(page, mw::Format("%d %d %u", CountGdiObjects(), CountWindows(), mw::test::HeapBytesInUse()).c_str());
  return 0;
}
