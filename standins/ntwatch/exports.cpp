// NTWATCH.DLL, the change-monitor client of Windows NT: the client logic of w95watch with the capture built in.
#include <type_traits>

#include "interfaces/change_monitor.h"
#include "standins/capture/control.h"
#include "support/system.h"
#include "win9x/w95watch/monitor_client.h"

using namespace change_monitor;

namespace {

class BuiltInCapture final : public MonitorDriver {
 public:
  DWORD ProcessObject(DWORD processId) const override { return processId; }
  bool IsSkipped(const char*) const override { return false; }
  bool CallbackGetsResult() const override { return false; }
  bool Control(DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize) const override {
    return capture::Control(code, input, inputSize, output, outputSize);
  }
};

// Empty, which the client refuses, when an argument is missing.
FinalNoticeHandler Handler(const char* logPath, NtCallback callback, void* context) {
  if (logPath == nullptr || callback == nullptr) return nullptr;
  return [=](const FinalNotice&) { callback(context); };
}

}  // namespace

// Never destroyed: when the process ends, its worker threads are stopped wherever they are.
MonitorClient& TheMonitorClient() {
  static const BuiltInCapture driver;
  static auto* const client = new MonitorClient(driver);
  return *client;
}

extern "C" DWORD WINAPI NTWATCH_StartMonitor(const char* program, const char* arguments, const char* workingFolder,
                                             const char* logPath, char* monitorFolder, DWORD flags, NtCallback callback,
                                             void* context, Handle* monitor) {
  return mw::Guarded(kNoMemory, [&] {
    return TheMonitorClient().Launch(program, arguments, workingFolder,
                                     {monitorFolder, logPath, flags, Handler(logPath, callback, context), monitor});
  });
}

extern "C" DWORD WINAPI NTWATCH_StartMonitorByPid(DWORD processId, DWORD, const char* logPath, char* monitorFolder,
                                                  DWORD flags, NtCallback callback, void* context, Handle* monitor) {
  return mw::Guarded(kNoMemory, [&] {
    return TheMonitorClient().Attach(processId,
                                     {monitorFolder, logPath, flags, Handler(logPath, callback, context), monitor});
  });
}

static_assert(std::is_same_v<decltype(&NTWATCH_StartMonitor), NtStartMonitor>);
static_assert(std::is_same_v<decltype(&NTWATCH_StartMonitorByPid), NtStartMonitorByPid>);
