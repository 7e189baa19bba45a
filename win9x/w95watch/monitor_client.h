// The work behind a change-monitor client's exports. Results are those of "interfaces/change_monitor.h".
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "interfaces/change_monitor.h"
#include "support/system.h"
#include "win9x/w95watch/monitor_driver.h"
#include "win9x/w95watch/monitor_info.h"

struct MonitorRequest {
  char* folder;         // loses a trailing backslash
  const char* logPath;  // null: change_monitor::kWin9xLogName in the folder
  DWORD flags;
  FinalNoticeHandler callback;
  change_monitor::Handle* handle;
};

class MonitorClient {
 public:
  explicit MonitorClient(const MonitorDriver& driver) : driver_(driver) {}

  DWORD Launch(const char* program, const char* arguments, const char* workingFolder, const MonitorRequest& request);
  DWORD Attach(DWORD processId, const MonitorRequest& request);
  DWORD SetState(change_monitor::Handle handle, watchsrv::MonitorState state);
  DWORD Stop(change_monitor::Handle handle, bool notify);
  DWORD IsMonitoring(DWORD processId) const;

 private:
  DWORD Start(MonitorSettings settings, change_monitor::Handle& handle);
  MonitorInfo* Add(MonitorSettings settings);
  MonitorInfo* Find(change_monitor::Handle handle);

  const MonitorDriver& driver_;
  mw::CriticalSection lock_;

  // A monitor that is over keeps its small record. Its caller cannot know when the handle has expired, and a freed
  // address could come back as the handle of another monitor.
  std::vector<std::unique_ptr<MonitorInfo>> monitors_;
};

// The one client of the DLL, which exports.cpp defines.
MonitorClient& TheMonitorClient();
