// Starting the system's backup program.
#pragma once

#include <windows.h>

#include <string>

namespace smartmon {

// When it is not there or does not start, the user is told, and which drives to save by hand.
bool RunBackupForDrive(HWND owner, const std::string& drives);

}  // namespace smartmon
