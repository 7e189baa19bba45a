// The change log: what the capture reports, as a difference file.
#pragma once

#include <windows.h>

#include <string>

namespace ntwatch {

// change_monitor::kOk, kNoChanges or kLogNotWritten; unless kOk there is no file at `logPath` afterwards. The capture
// must have ended the monitor's watching.
DWORD WriteChangeLog(DWORD monitorId, const std::string& logPath);

}  // namespace ntwatch
