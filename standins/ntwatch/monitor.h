// One monitor of the client, and the table by which the exports find it.
#pragma once

#include <windows.h>

#include <string>

#include "interfaces/change_monitor.h"
#include "interfaces/watchsrv.h"
#include "support/handle.h"
#include "support/system.h"

namespace ntwatch {

struct MonitorSettings {
  watchsrv::MonitorState state;  // running or suspended
  WORD mode;                     // with its options
  DWORD processId;
  std::string folder;
  std::string logPath;
  change_monitor::NtCallback callback;
  void* context;
};

// Its address is the monitor handle. It is never freed, so that a handle whose monitoring is over is still known.
class Monitor {
 public:
  explicit Monitor(MonitorSettings settings);

  // Returns when the capture has accepted or refused the monitor. False when it refused.
  bool Start();

  // False also when the monitoring is over.
  bool SetState(watchsrv::MonitorState state);

  // The results of W95CLNT_StopMonitor.
  DWORD Stop(bool notify);

 private:
  static void CALLBACK OnNotice(ULONG_PTR noticeAddress);
  void Work();
  bool StartInCapture();
  bool SetCaptureState(watchsrv::MonitorState state);
  DWORD End(bool stillRunning, bool notify);

  const MonitorSettings settings_;
  DWORD monitorId_ = 0;
  mw::Handle started_;
  mw::Handle finished_;  // ends the worker's wait

  // Held from the test of the state until the log is written, so that whoever finds the monitoring over finds its log
  // complete too.
  mw::CriticalSection lock_;
  watchsrv::MonitorState state_;
  DWORD logResult_ = change_monitor::kOk;
};

// Listed before it is started, because its end can overtake the start function. Null for no memory.
Monitor* AddMonitor(MonitorSettings settings);
void ForgetMonitor(Monitor* monitor);
Monitor* FindMonitor(change_monitor::Handle handle);

}  // namespace ntwatch
