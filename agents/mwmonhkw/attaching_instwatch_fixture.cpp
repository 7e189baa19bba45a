// Takes the install monitor's place: it answers that the process of its /PID= is watched once C:\Work\attach.txt
// exists, and ends when that process has ended. While C:\Work\refuse.txt exists, it ends instead when it is first
// asked, without attaching.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "interfaces/instwatch.h"
#include "support/file.h"
#include "support/handle.h"

namespace {

DWORD watched = 0;

LRESULT CALLBACK Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == instwatch::WM_QUERY_MONITORED_PID && mw::IsFile("C:\\Work\\refuse.txt")) {
    PostQuitMessage(0);
    return 0;
  }
  if (message == instwatch::WM_QUERY_MONITORED_PID) {
    const bool attached = mw::IsFile("C:\\Work\\attach.txt") && static_cast<DWORD>(lParam) == watched;
    return attached ? instwatch::kProcessIsWatched : 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char* commandLine, int) {
  const std::string line = commandLine;
  const size_t pid = line.find("/PID=\"");
  if (pid == std::string::npos) return 1;
  watched = std::strtoul(line.c_str() + pid + 6, nullptr, 10);
  const mw::Handle owner(OpenProcess(SYNCHRONIZE, FALSE, watched));
  const HANDLE process = owner.Get();
  const WNDCLASSA windowClass{.lpfnWndProc = Answer, .hInstance = instance, .lpszClassName = instwatch::kWindowClass};
  RegisterClassA(&windowClass);
  CreateWindowA(instwatch::kWindowClass, "", 0, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
  while (process && MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return 0;
      DispatchMessageA(&message);
    }
  }
  return 0;
}
