// The exports that do not depend on how a monitor is started.
#include "win9x/w95watch/monitor_client.h"
#include "win9x/w95watch/w95watch.h"

DWORD WINAPI W95CLNT_SuspendMonitor(change_monitor::Handle monitor) {
  return TheMonitorClient().SetState(monitor, watchsrv::W95SRVR_STATUS_SUSPENDED);
}

DWORD WINAPI W95CLNT_ResumeMonitor(change_monitor::Handle monitor) {
  return TheMonitorClient().SetState(monitor, watchsrv::W95SRVR_STATUS_RUNNING);
}

DWORD WINAPI W95CLNT_StopMonitor(change_monitor::Handle monitor, BOOL notify) {
  return TheMonitorClient().Stop(monitor, notify);
}

DWORD WINAPI W95CLNT_IsMonitoring(DWORD processId) { return TheMonitorClient().IsMonitoring(processId); }
