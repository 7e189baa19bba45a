#include "win9x/mwtrap32/editor_fixture.h"

#include "support/file.h"
#include "support/text.h"
#include "support/window.h"

namespace {

volatile bool forever = true;

int Recurse(int depth) {
  volatile int frame[16] = {depth};
  return forever ? Recurse(depth + 1) + frame[0] : 0;
}

void Write(WPARAM number) { mw::SaveFile(mw::Format("C:\\Work\\%u.txt", number), "work"); }

DWORD WINAPI RunWorker(void*);

class Editor : mw::CustomWindow {
 public:
  explicit Editor(const char* className) { Create({.className = className}); }

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == editor::kWrite || message == editor::kHang) Write(wParam);
    if (message == editor::kViolateAccess) *reinterpret_cast<volatile int*>(lParam) = 1;
    if (message == editor::kOverflowStack) Recurse(0);
    if (message == editor::kRaise) RaiseException(wParam, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    if (message == editor::kOpenWorker) CloseHandle(CreateThread(nullptr, 0, RunWorker, nullptr, 0, nullptr));
    if (message == editor::kLand) mw::FindExport<void WINAPI()>(LoadLibraryA("mwloop32.dll"), "MessageLoop")();
    while (message == editor::kHang && forever) continue;
    if (message == WM_CLOSE) PostQuitMessage(1);
    return CustomWindow::OnMessage(message, wParam, lParam);
  }
};

DWORD WINAPI RunWorker(void*) {
  const Editor worker(editor::kWorkerClass);
  return mw::RunMessageLoop();
}

LONG WINAPI OwnFilter(EXCEPTION_POINTERS*) { ExitProcess(editor::kOwnFilterExit); }

}  // namespace

// Ends with 1 by its own message loop; a landing loop ends it with 0.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  SetUnhandledExceptionFilter(OwnFilter);
  const Editor editor(editor::kClass);
  return mw::RunMessageLoop();
}
