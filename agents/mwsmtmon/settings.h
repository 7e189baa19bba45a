// The settings of the S.M.A.R.T. monitor, in the product profile. It reads them only when it starts.
#pragma once

#include <string>

namespace smartmon {

inline constexpr char kWindowClass[] = "MW_SMART_DRIVE";
inline constexpr int kPropertiesPage = 7;

inline constexpr char kSection[] = "MWTASD32.DLL";
inline constexpr char kMonitorAnyKey[] = "Monitor Any";

inline std::string DriveKey(char letter) { return std::string("MonitoSmartrDrive") + letter; }

}  // namespace smartmon
