#include "agents/mwmonhkw/event_monitor.h"

#include <algorithm>

#include "agents/kit/agent_program.h"
#include "interfaces/agent_libraries.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"
#include "undo/engine/util/dlutil.h"

namespace eventmon {
namespace {

constexpr DWORD kQuietPeriod = 4000;
constexpr DWORD kImportPatience = 5000;

void ImportDefaultSettings() {
  if (mw::RegKey::Open(HKEY_CURRENT_USER, kDefaultKey) && mw::RegKey::Open(HKEY_CURRENT_USER, kCurrentKey)) return;
  if (const auto import = mw::StartCommand("regedit.exe /s evtrevert.reg", {.folder = mw::OwnFolder()}))
    import->Wait(kImportPatience);
}

}  // namespace

std::string UndoSharedFolder() {
  char folder[MAX_PATH] = "";
  return DLUTIL_GetSharedFolder(folder, sizeof folder) ? folder : "";
}

EventMonitor::~EventMonitor() {
  if (hook_) UnhookWindowsHookEx(hook_);
}

bool EventMonitor::Open() {
  InstallLaunchHook();
  return CreateMonitorWindow(kWindowClass, 0);
}

int EventMonitor::Run() { return mw::RunMessageLoop(); }

void EventMonitor::InstallLaunchHook() {
  hookLibrary_.Reset(LoadLibraryA("mwmonhkw.dll"));
  const auto tell = mw::FindExport<decltype(SetHHook)>(hookLibrary_.Get(), "SetHHook");
  const auto procedure = mw::FindExport<decltype(CBTProc)>(hookLibrary_.Get(), "CBTProc");
  if (!tell || !procedure) return;
  tell(nullptr);
  hook_ = SetWindowsHookExA(WH_CBT, procedure, hookLibrary_.Get(), 0);
  if (hook_) tell(hook_);
}

bool EventMonitor::OnLaunchNotice(const LaunchNotice& notice) {
  if (quietSince_ && GetTickCount() - *quietSince_ <= kQuietPeriod) return false;
  quietSince_.reset();
  if (notice.ComesFrom(mw::ModuleFolder(nullptr))) {
    if (IsTicked(notice.CommandName())) quietSince_ = GetTickCount();
    return false;
  }
  return std::ranges::any_of(notice.Names(),
                             [&](const std::string& name) { return StartInstallMonitorFor(name, notice.processId); });
}

bool EventMonitor::StartInstallMonitorFor(const std::string& name, DWORD processId) const {
  if (!IsTicked(name)) return false;
  if (const ATOM skipOnce = IgnoreAtomOf(name)) {
    GlobalDeleteAtom(skipOnce);
    return false;
  }
  if (IsBeingWatched(processId)) return false;
  const std::string arguments =
      mw::Format(R"(/PID="%010lu" /LAUNCH="%s", /showicon /automonitor /monitorchildren /REGKEY="HKCU\%s\%s")",
                 processId, name.c_str(), kCurrentKey, name.c_str());
  return mw::StartProgram(mw::OwnFolder() + "InstWatch.Exe", arguments,
                          {.folder = UndoSharedFolder(), .flags = NORMAL_PRIORITY_CLASS})
      .has_value();
}

LRESULT EventMonitor::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) ImportDefaultSettings();
  if (message == WM_DESTROY) PostQuitMessage(0);
  if (message != WM_COPYDATA) return HiddenWindow::OnMessage(message, wParam, lParam);
  // The hook holds the program only when the answer says that a watch is coming.
  const bool watches = lParam && OnLaunchNotice(LaunchNotice::From(*reinterpret_cast<const COPYDATASTRUCT*>(lParam)));
  return watches ? launch_hook::kWatchStarted : launch_hook::kNoticeTaken;
}

}  // namespace eventmon
