// MWPROP32: opens the property sheet at the page that two numbers name. A second start hands its numbers to the first.
#include <cstdlib>
#include <optional>
#include <utility>

#include "interfaces/agent_libraries.h"
#include "programs/mwprop32/resource.h"
#include "support/handle.h"
#include "support/instance_lock.h"
#include "support/path.h"
#include "support/text.h"
#include "support/window.h"

namespace {

constexpr char kWindowClass[] = "MWProp32ExeClass";
constexpr UINT kOpenAndClose = WM_USER + 1;
constexpr UINT kOpenPage = WM_USER + 2;  // with the two numbers

void Tell(HWND owner, const std::string& text) {
  MessageBoxA(owner, text.c_str(), mw::LoadText(IDS_TITLE).c_str(), MB_ICONINFORMATION | MB_SETFOREGROUND);
}

// Tells the user when there are not two.
std::optional<std::pair<int, int>> ReadNumbers(HWND owner, const std::string& commandLine) {
  constexpr char kSeparators[] = " -/,\t\n\r";
  const size_t first = commandLine.find_first_not_of(kSeparators);
  const size_t second = commandLine.find_first_not_of(kSeparators, commandLine.find_first_of(kSeparators, first));
  if (second != std::string::npos) return std::pair(std::atoi(&commandLine[first]), std::atoi(&commandLine[second]));
  Tell(owner, mw::Format(mw::LoadText(IDS_BAD_ARGUMENTS).c_str(), commandLine.substr(0, MAX_PATH - 1).c_str()));
  return std::nullopt;
}

class Launcher : mw::CustomWindow {
 public:
  explicit Launcher(std::string commandLine) : commandLine_(std::move(commandLine)) {}

  // The lock is given up once the window is there for a later start to find.
  int Run(std::optional<mw::InstanceLock>& lock) {
    const mw::Module library(LoadLibraryA(mw::JoinPath(mw::ModuleFolder(nullptr), "MWDESK.DLL").c_str()));
    launch_ = mw::FindExport<decltype(LaunchPropertyDialog)>(library.Get(), "LaunchPropertyDialog");
    if (!launch_) {
      Tell(nullptr, mw::LoadText(library ? IDS_NO_ENTRY : IDS_NO_LIBRARY));
      return 0;
    }
    const bool created = Create({.className = kWindowClass,
                                 .title = mw::LoadText(IDS_TITLE),
                                 .style = WS_OVERLAPPEDWINDOW,
                                 .extendedStyle = WS_EX_TRANSPARENT,
                                 .background = GetSysColorBrush(COLOR_BTNFACE)});
    lock.reset();
    return created ? mw::RunMessageLoop() : 0;
  }

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) PostMessageA(Window(), kOpenAndClose, 0, 0);
    if (message == kOpenPage) launch_(Window(), static_cast<int>(wParam), static_cast<int>(lParam));
    if (message == WM_DESTROY) PostQuitMessage(0);
    if (message == kOpenAndClose) {
      if (const auto numbers = ReadNumbers(Window(), commandLine_)) launch_(Window(), numbers->first, numbers->second);
      PostMessageA(Window(), WM_CLOSE, 0, 0);
    }
    return CustomWindow::OnMessage(message, wParam, lParam);
  }

  std::string commandLine_;
  decltype(LaunchPropertyDialog)* launch_ = nullptr;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  // Of two starts at the same moment, the later finds the window of the earlier.
  std::optional<mw::InstanceLock> lock(std::in_place, kWindowClass);
  const HWND first = FindWindowA(kWindowClass, nullptr);
  if (!first) return Launcher(commandLine).Run(lock);
  lock.reset();
  SetForegroundWindow(first);
  if (const auto numbers = ReadNumbers(nullptr, commandLine))
    SendMessageA(first, kOpenPage, numbers->first, numbers->second);
  return 0;
}
