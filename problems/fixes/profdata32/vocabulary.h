// The names of the codes in a problem profile.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace profdata {

struct Term {
  uint16_t id;
  const char* name;
  uint16_t extra = 0;  // For a minor type its major type; for a fix type kSystemFile or 0.
};
using Vocabulary = std::span<const Term>;

inline constexpr uint16_t kSystemFile = 1;
inline constexpr uint16_t kAutoFixStyle = 2;

// "" for an id that the vocabulary lacks.
const char* NameOf(Vocabulary vocabulary, uint16_t id);

// Compares without regard to case; null when there is no such name.
const Term* FindTerm(Vocabulary vocabulary, std::string_view name);

std::vector<Term> TermsWithExtra(Vocabulary vocabulary, uint16_t extra);

inline constexpr Term kMajorTypes[] = {
    {1, "Application"},        {2, "Windows System"},   {3, "Hard Drive"},          {4, "Performance"},
    {5, "Online/Internet"},    {6, "Network"},          {7, "Multimedia"},          {8, "Printer"},
    {9, "Hardware Conflicts"}, {10, "Crash Protector"}, {11, "Software Conflicts"}, {12, "Virus"},
};

inline constexpr Term kMinorTypes[] = {
    {1, "Shortcuts", 2},
    {2, "Fonts", 2},
    {3, "Registry", 2},
    {4, "System Startup Files", 2},
    {5, "File Associations", 2},
    {6, "Scan Disk", 3},
    {7, "Smart Disk", 3},
    {8, "Video", 4},
    {9, "Virtual Memory", 4},
    {10, "File System (Cache)", 4},
    {11, "Direct Network Connection", 5},
    {12, "Dial-up Modem Connection", 5},
    {13, "Internet Browsers", 5},
    {14, "Network Configurations", 6},
    {15, "Drive Mappings", 6},
    {16, "Drivers", 6},
    {17, "Performance", 6},
    {18, "Printing", 6},
    {19, "Security", 6},
    {20, "Audio WAV", 7},
    {21, "Musical Instrument MIDI", 7},
    {22, "CD Audio", 7},
    {23, "Microsoft AVI", 7},
    {24, "Apple QuickTime", 7},
    {25, "MPEG", 7},
    {26, "Sound Card Drivers", 7},
    {27, "Video Card Drivers", 7},
    {28, "CD_ROM and Drivers", 7},
    {29, "Printer", 8},
    {30, "Missing Device Drivers", 9},
    {31, "Device Statuses", 9},
    {32, "DMI Complaint Devices", 9},
    {33, "Resource Conflicts", 9},
    {34, "Application", 1},
    {35, "Divided by Zero", 10},
    {36, "GP Fault", 10},
    {37, "Stack Fault", 10},
    {38, "Invalid Opcode Fault", 10},
    {39, "Page Fault", 10},
    {40, "Run out of Stack Space Fault", 10},
    {41, "Internet Multimedia", 7},
    {42, "Internet Service Providers", 5},
    {43, "DVD_ROM and Drivers", 7},
    {44, "System Resources", 4},
    {45, "Software Conflicts", 11},
    {46, "Files", 12},
    {47, "Boot Sectors", 12},
    {48, "Memory", 12},
};

inline constexpr Term kSeverities[] = {
    {1, "Normal"},
    {2, "Low"},
    {3, "High"},
};

inline constexpr Term kShowTypes[] = {
    {1, "Error"},
    {2, "Warning"},
    {3, "Information"},
};

inline constexpr Term kDisplayChoices[] = {
    {1, "Yes"},
    {2, "No"},
};

inline constexpr Term kOperatingSystems[] = {
    {1, "WIN95"},
    {2, "WIN31"},
    {3, "WINNT"},
    {4, "WIN31_WIN95"},
};

inline constexpr Term kFixTypes[] = {
    {1, "Registry", kSystemFile},
    {2, "AUTOEXEC.BAT", kSystemFile},
    {3, "CONFIG.SYS", kSystemFile},
    {4, "WIN.INI", kSystemFile},
    {5, "SYSTEM.INI", kSystemFile},
    {6, "File"},
    {7, "Launch"},
    {8, "Shortcuts"},
    {9, "ProgramManager"},
    {10, "Information"},
    {11, "NET.CFG"},
    {12, "Crash Protector"},
    {13, "Path"},
};

inline constexpr Term kFixActions[] = {
    {1, "Create"},   {2, "Modify"}, {3, "Delete"},          {4, "Copy"},   {5, "Add"},
    {6, "Programs"}, {7, "Help"},   {8, "System Programs"}, {9, "Update"}, {10, "Information"},
};

inline constexpr Term kAfterFixActions[] = {
    {1, "ReBoot"},
    {2, "NoReBoot"},
};

inline constexpr Term kUndoChoices[] = {
    {1, "Yes"},
    {2, "No"},
};

inline constexpr Term kFixStyles[] = {
    {1, "ManualFix"},
    {2, "AutoFix"},
    {3, "DestructiveAutoFix"},
};

inline constexpr Term kFixScopes[] = {
    {1, "GroupFix"},
    {2, "ItemFix"},
};

}  // namespace profdata
