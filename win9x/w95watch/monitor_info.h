// One monitor of the client: its record, and the worker thread that waits for the driver's notices.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

#include "interfaces/change_monitor.h"
#include "support/handle.h"
#include "support/system.h"
#include "win9x/w95watch/monitor_driver.h"

using FinalNoticeHandler = std::function<void(const change_monitor::FinalNotice&)>;

struct MonitorSettings {
  DWORD state;  // running or suspended
  WORD mode;
  DWORD processId;
  std::string folder;
  std::string logPath;
  FinalNoticeHandler callback;
};

// Its address is the monitor handle. Once it is started, it must outlive its worker thread.
class MonitorInfo {
 public:
  MonitorInfo(const MonitorDriver& driver, MonitorSettings settings);

  // Starts the worker, and returns when the driver has accepted or refused the monitor.
  bool Start();

  // Suspends or resumes. False also when the monitoring is over.
  bool SetState(watchsrv::MonitorState state);

  // The results of W95CLNT_StopMonitor.
  DWORD Stop(bool notify);

 private:
  static void CALLBACK W95CLNT_NotificationHandler(ULONG_PTR noticeAddress);
  void Work();
  bool StartInDriver();
  bool SetDriverState(watchsrv::MonitorState state);
  DWORD End(bool stillRunning, bool notify);
  DWORD WriteLogOnce(bool stillRunning);

  const MonitorDriver& driver_;
  const MonitorSettings settings_;
  DWORD monitorId_ = 0;
  mw::Handle started_;
  mw::Handle finished_;  // ends the worker's wait

  // Held from the test of the state until the log is written, so that whoever finds the monitoring over also finds its
  // log complete.
  mw::CriticalSection lock_;
  DWORD state_;
  std::atomic<bool> logWasLost_ = false;
};
