// Sentrix, the background agent: keeps the registered monitors running, runs the events that are due, and shows the
// tray menu. When it quits, by the menu or on "MSG_UI", it stops the monitors.
#include <windows.h>

#include <shellapi.h>

#include <map>

#include "standins/sentrix/events.h"
#include "support/handle.h"
#include "support/instance_lock.h"
#include "support/window.h"

namespace sentrix {
namespace {

constexpr char kWindowClass[] = "DLSentrixClass";
constexpr UINT kTrayMessage = WM_APP;
constexpr UINT kTickMilliseconds = 60'000;

class Agent : mw::CustomWindow {
 public:
  // Ends at once when another instance runs.
  int Run() {
    {
      const mw::InstanceLock lock(kWindowClass);
      if (FindWindowA(kWindowClass, nullptr)) return 0;
      if (!Create({.className = kWindowClass})) return 1;
    }
    NOTIFYICONDATAA icon{NOTIFYICONDATAA_V1_SIZE,
                         Window(),
                         1,
                         NIF_MESSAGE | NIF_ICON | NIF_TIP,
                         kTrayMessage,
                         LoadIconA(mw::ThisModule(), MAKEINTRESOURCEA(1)),
                         "Mendwell Sentrix"};
    Shell_NotifyIconA(NIM_ADD, &icon);
    SetTimer(Window(), 1, kTickMilliseconds, nullptr);
    Tick();
    mw::RunMessageLoop();

    for (const auto& [key, close] : started_) close.Start();
    Shell_NotifyIconA(NIM_DELETE, &icon);
    return 0;
  }

 private:
  void Tick() {
    std::map<std::string, Command> wanted;
    for (const Event& event : Registrations::Read().events) {
      event.ExecuteIfDue();
      if (event.RunsAsYouWork() && (started_.erase(event.key) || event.start.Start())) wanted[event.key] = event.close;
    }
    for (const auto& [key, close] : started_) close.Start();
    started_ = wanted;
  }

  void ShowMenu() const {
    Registrations registered = Registrations::Read();
    std::vector<MenuItem>& items = registered.menu;
    for (const Event& event : registered.events) {
      if (!event.properties.line.empty()) items.push_back({event.name + "...", event.properties});
    }
    const mw::Menu menu(CreatePopupMenu());
    for (size_t i = 0; i < items.size(); ++i) AppendMenuA(menu.Get(), MF_STRING, i + 1, items[i].text.c_str());
    const size_t exit = items.size() + 1;
    AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu.Get(), MF_STRING, exit, "E&xit");

    POINT cursor{};
    GetCursorPos(&cursor);
    SetForegroundWindow(Window());  // or the menu would stay open after a click elsewhere
    const size_t chosen =
        TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, Window(), nullptr);
    if (chosen == exit) PostQuitMessage(0);
    if (chosen == 0 || chosen == exit || items[chosen - 1].command.Start()) return;
    MessageBoxA(nullptr, ("Could not start " + items[chosen - 1].command.line + ".").c_str(), "Mendwell Sentrix",
                MB_ICONERROR);
  }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER) Tick();
    if (message == kTrayMessage && (lParam == WM_RBUTTONUP || lParam == WM_LBUTTONUP)) ShowMenu();
    if (message != quitRequest_ && message != WM_CLOSE) return CustomWindow::OnMessage(message, wParam, lParam);
    PostQuitMessage(0);
    return 0;
  }

  UINT quitRequest_ = RegisterWindowMessageA("MSG_UI");
  std::map<std::string, Command> started_;  // how to stop each, by its event's key
};

}  // namespace
}  // namespace sentrix

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return sentrix::Agent().Run(); }
