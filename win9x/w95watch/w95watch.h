// w95watch: the change-monitor client of Windows 9x, over the driver WATCHSRV.VXD in the same folder.
//
// The library refuses to load when the driver is missing or not ready. It must stay loaded once a monitor has been
// started. The contracts are those of "interfaces/change_monitor.h", through which the undo engine binds it.
#pragma once

#include <windows.h>

#include "interfaces/change_monitor.h"

extern "C" {

// The program is left running even when the monitor could not be started.
DWORD WINAPI W95CLNT_StartMonitor(const char* program, const char* arguments, const char* workingFolder,
                                  char* monitorFolder, DWORD flags, change_monitor::Win9xCallback callback,
                                  void* context, change_monitor::Handle* monitor);
DWORD WINAPI W95CLNT_StartMonitorByPid(DWORD processId, char* monitorFolder, DWORD flags,
                                       change_monitor::Win9xCallback callback, void* context,
                                       change_monitor::Handle* monitor);
DWORD WINAPI W95CLNT_SuspendMonitor(change_monitor::Handle monitor);
DWORD WINAPI W95CLNT_ResumeMonitor(change_monitor::Handle monitor);
DWORD WINAPI W95CLNT_StopMonitor(change_monitor::Handle monitor, BOOL notify);
DWORD WINAPI W95CLNT_IsMonitoring(DWORD processId);

}  // extern "C"
