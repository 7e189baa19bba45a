// w95watch's start-up and its two start functions.
#include "support/system.h"
#include "win9x/shared/process_records.h"
#include "win9x/w95watch/monitor_client.h"
#include "win9x/w95watch/w95watch.h"
#include "win9x/w95watch/watchsrv_driver.h"

using namespace change_monitor;

namespace {

// Neither is ever destroyed: when the process ends, its worker threads are stopped wherever they are.
WatchsrvDriver& TheDriver() {
  static auto* const driver = new WatchsrvDriver;
  return *driver;
}

FinalNoticeHandler Handler(Win9xCallback callback, void* context) {
  if (callback == nullptr) return nullptr;
  return [=](const FinalNotice& notice) { callback(&notice, context); };
}

bool W95CLNT_Init() {
  win9x::IdentifierKey();
  return TheDriver().Load() == WatchsrvDriver::LoadResult::Ready;
}

}  // namespace

MonitorClient& TheMonitorClient() {
  static auto* const client = new MonitorClient(TheDriver());
  return *client;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_DETACH) TheDriver().Unload();
  return reason != DLL_PROCESS_ATTACH || mw::Guarded(false, W95CLNT_Init);
}

DWORD WINAPI W95CLNT_StartMonitor(const char* program, const char* arguments, const char* workingFolder,
                                  char* monitorFolder, DWORD flags, Win9xCallback callback, void* context,
                                  Handle* monitor) {
  return mw::Guarded(kNoMemory, [&] {
    return TheMonitorClient().Launch(program, arguments, workingFolder,
                                     {monitorFolder, nullptr, flags, Handler(callback, context), monitor});
  });
}

DWORD WINAPI W95CLNT_StartMonitorByPid(DWORD processId, char* monitorFolder, DWORD flags, Win9xCallback callback,
                                       void* context, Handle* monitor) {
  return mw::Guarded(kNoMemory, [&] {
    return TheMonitorClient().Attach(processId, {monitorFolder, nullptr, flags, Handler(callback, context), monitor});
  });
}
