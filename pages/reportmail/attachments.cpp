// What a problem report says beyond the user's own words.
#include "pages/reportmail/attachments.h"

#include <utility>

#include "integration/persist/persist.h"
#include "interfaces/mwutil32.h"
#include "pages/reportmail/resource.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace mw {
namespace {

// Never loaded from here: a store that nobody else has loaded would be empty.
constexpr char kEscalationStore[] = "persist.dll";
constexpr size_t kLongestComponentName = 255;
constexpr char kBiosKey[] = "Enum\\Root\\*PNP0C01\\0000";
constexpr uint64_t kMillion = 1'000'000;
constexpr char kUnknown[] = "Unknown";

std::string ProcessorType() {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  return std::to_string(system.dwProcessorType);
}

// Windows 9x tells its releases apart by the minor version alone.
constexpr std::pair<BYTE, const char*> kReleasesOf9x[] = {{0, "Windows 95"}, {10, "Windows 98"}, {90, "Windows Me"}};

std::string OperatingSystemName() {
  const DWORD version = GetVersion();
  const BYTE major = LOBYTE(LOWORD(version));
  const BYTE minor = HIBYTE(LOWORD(version));
  if (IsWindowsNT()) return Format("Windows NT %u.%u", major, minor);
  constexpr BYTE kMajorOf9x = 4;
  for (const auto& [release, name] : kReleasesOf9x) {
    if (major == kMajorOf9x && minor == release) return name;
  }
  return kUnknown;
}

uint64_t FreeBytesOfFixedDrives() {
  uint64_t bytes = 0;
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    const std::string root = Format("%c:\\", letter);
    if (GetDriveTypeA(root.c_str()) == DRIVE_FIXED) bytes += GetDriveFreeSpace(root.c_str());
  }
  return bytes;
}

uint64_t PhysicalMemoryBytes() {
  MEMORYSTATUS memory = {.dwLength = sizeof memory};
  GlobalMemoryStatus(&memory);
  return memory.dwTotalPhys;
}

std::string Line(UINT label, const std::string& value) { return LoadText(label) + " " + value + "\r\n"; }

}  // namespace

std::string EscalatedComponent() {
  auto* get = FindExport<decltype(GetEscalationInfo)>(GetModuleHandleA(kEscalationStore), "GetEscalationInfo");
  if (!get) return kUnknown;
  ESCALATION* found = nullptr;
  get(&found, EscalationLookup::SecondName, "CHECKUP");
  const Malloced<ESCALATION> record(found);
  return record ? std::string(FieldText(record->firstName, kLongestComponentName)) : "";
}

std::string EscalationText() {
  auto* list = FindExport<decltype(EnumEscalationInfo)>(GetModuleHandleA(kEscalationStore), "EnumEscalationInfo");
  char* text = nullptr;
  if (list) list(EscalationLookup::FirstName, &text);
  const Malloced<char> components(text);
  return components ? LoadText(IDS_COMPONENTS) + components.get() : "";
}

SystemDescription DescribeSystem() {
  SystemDescription system = {.cpu = ProcessorType(),
                              .freeDisk = std::to_string(FreeBytesOfFixedDrives() / kMillion),
                              .operatingSystem = OperatingSystemName()};
  const auto bios = RegKey::Open(HKEY_LOCAL_MACHINE, kBiosKey);
  if (!bios) return system;

  system.bios = bios->String("BIOSName").value_or(kUnknown);
  system.ram = std::to_string(PhysicalMemoryBytes() / kMillion);
  system.block = LoadText(IDS_SYSTEM_INFORMATION) + "\r\n";
  system.block += Line(IDS_CPU, system.cpu);
  system.block += Line(IDS_BIOS, system.bios + " version: " + bios->String("BIOSVersion").value_or(kUnknown));
  system.block += Line(IDS_RAM, system.ram);
  system.block += Line(IDS_FREE_DISK, system.freeDisk);
  system.block += Line(IDS_OPERATING_SYSTEM, system.operatingSystem) + "\r\n";
  return system;
}

std::string SystemFilesText() {
  std::string text;
  for (const std::string name : {"AUTOEXEC.BAT", "CONFIG.SYS", "win.ini", "system.ini", "protocol.ini"}) {
    const auto content = ReadWholeFile(JoinPath(name.ends_with(".ini") ? WindowsFolder() : "c:\\", name));
    if (!content) continue;
    text += Line(IDS_SYSTEM_FILE, name + " **");
    text += FieldText(content->data(), content->size());
  }
  return text;
}

}  // namespace mw
