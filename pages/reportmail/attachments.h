// What a problem report says beyond the user's own words.
#pragma once

#include <string>

namespace mw {

// The component that the check-up has escalated: empty when there is none, "Unknown" when the store is not loaded.
std::string EscalatedComponent();

// All escalated components under a heading; empty when there are none.
std::string EscalationText();

// The machine in a few values. Without the BIOS's registry key, as on NT, `bios`, `ram` and `block` are empty.
struct SystemDescription {
  std::string cpu;
  std::string bios;
  std::string ram;
  std::string freeDisk;
  std::string operatingSystem;
  std::string block;  // all of them as lines of text
};
SystemDescription DescribeSystem();

// The start-up files and the system's INI files, each under a heading. Those that cannot be read are left out.
std::string SystemFilesText();

}  // namespace mw
