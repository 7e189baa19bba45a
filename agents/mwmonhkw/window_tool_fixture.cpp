// Makes a window, as most programs do. Then it waits until there is a window of each class that it is given, and that
// answers, and none of each class that is given behind a "-".
#include <windows.h>

#include "support/command_line.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  CreateWindowA("Static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  for (const std::string& word : mw::OwnArguments()) {
    const bool wanted = !word.starts_with('-');
    const auto find = [&] { return FindWindowA(word.c_str() + !wanted, nullptr); };
    while ((find() != nullptr) != wanted) Sleep(100);
    if (wanted) SendMessageA(find(), WM_NULL, 0, 0);
  }
  return 0;
}
