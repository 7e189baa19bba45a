// Writes the change records of a driver's monitor as a difference file.
#pragma once

#include <windows.h>

#include <string>

#include "win9x/w95watch/monitor_driver.h"

// change_monitor::kOk, or else kNoChanges or kLogNotWritten, after which there is no file at `logPath`. `folder` holds
// the driver's backup copies; those of skipped files are deleted.
DWORD LogFileChangeInfo(const MonitorDriver& driver, DWORD monitorId, const std::string& folder,
                        const std::string& logPath);
