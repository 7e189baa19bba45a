// For tests: installers of one sample product, made with tools that are not ours, and the machine that they expect.
//
// Between them they add, overwrite, delete and rename files and folders, edit an INI file, and add, change and delete
// keys and values below HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER. None shows a window or asks anything.
#pragma once

#include <windows.h>

namespace sample {

struct Installer {
  const char* program;
  const char* arguments;
};

inline constexpr Installer kBatch = {R"(C:\windows\system32\cmd.exe)", R"(/c C:\Tests\installers\setup.bat)"};
inline constexpr Installer kInf = {R"(C:\windows\system32\rundll32.exe)",
                                   R"(setupapi,InstallHinfSection DefaultInstall 128 C:\Tests\installers\setup.inf)"};
// Its child goes on after it has ended.
inline constexpr Installer kNsis = {R"(C:\Tests\installers\nsis_setup.exe)", ""};
inline constexpr Installer kMsi = {R"(C:\windows\system32\msiexec.exe)", R"(/i C:\Tests\installers\setup.msi /qn)"};
// Only adds 1,000 files to kProgramFolder. Built by the target large_installer.
inline constexpr Installer kLarge = {R"(C:\Tests\installers\nsis_large.exe)", ""};

inline constexpr char kProgramFolder[] = R"(C:\Program Files\Sample)";
inline constexpr char kSharedFolder[] = R"(C:\Shared)";
inline constexpr char kVendorKey[] = R"(Software\Sample Vendor)";  // below both roots

struct EarlierFile {
  const char* path;
  const char* content;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
};

inline constexpr EarlierFile kEarlierFiles[] = {
    {R"(C:\Shared\common.dat)", "The shared library, version 1."},
    {R"(C:\Shared\obsolete.txt)", "No longer needed."},
    {R"(C:\Shared\oldname.txt)", "To be renamed."},
    {R"(C:\Shared\untouched.txt)", "No installer changes this."},
    {R"(C:\Shared\locked.cfg)", "Version=1", FILE_ATTRIBUTE_READONLY},
    {R"(C:\Shared\hidden.sys)", "Out of sight.", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
    {R"(C:\Shared\Old Data\Long file name.text)", "In a folder that goes."},
    {R"(C:\Shared\Old Data\Deep\table.dat)", "Deeper still."},
    {R"(C:\windows\sample.ini)",
     "; Kept by hand.\r\n[Options]\r\nColour=red\r\nObsolete=1\r\nSize=10\r\n\r\n[Retired]\r\nReason=age\r\n"},
};

// Removes the sample product's files and keys, and puts down kEarlierFiles, with old write times, and the keys that the
// installers change.
bool PrepareMachine();

}  // namespace sample
