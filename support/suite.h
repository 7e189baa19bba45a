// Where the suite's programs find each other and their settings.
#pragma once

namespace mw {

// In the Windows folder.
inline constexpr char kSuiteIniFile[] = "MENDWELL.INI";

// In HKEY_LOCAL_MACHINE: one value for each of the firm's products, which names its folder.
inline constexpr char kInstalledKey[] = R"(Software\Dynalith Inc\Installed)";
inline constexpr char kSuiteFolderValue[] = "Dynalith Mendwell";

// In HKEY_LOCAL_MACHINE: the version and the settings of the installed suite.
inline constexpr char kProductVersionKey[] = R"(Software\Dynalith Inc\Mendwell\CurrentVersion)";

// In HKEY_LOCAL_MACHINE: one key for each component that several products share, with its Location, Clients and Files.
inline constexpr char kSharedComponentsKey[] = R"(Software\Varnel Systems\Kestrelle Shared Components)";

}  // namespace mw
