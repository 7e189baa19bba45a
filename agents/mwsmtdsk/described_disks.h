// For the tests: disks that exist only as a description, which described_disks.dll reads as both drivers.
#pragma once

#include "support/registry.h"
#include "testkit/testkit.h"

namespace mw::test {

// A section [0] to [3] for each device, with
//   Kind=status, thresholds, deaf or atapi    Letters=CD    Value=50 (it fails at its threshold, 30)    Locked=1
inline void DescribeDisks(std::string_view description) {
  WriteTestFile("C:\\Work\\disks.ini", description);
  WriteRegString(HKEY_CURRENT_USER, R"(Software\Wine\DllOverrides)", "vwin32.vxd", "native");  // Wine has its own
  for (const char* driver : {"SMARTVSD.VXD", "VWin32.VXD"}) {
    CopyFileA(FixturePath("described_disks.dll").c_str(), SuitePath(driver).c_str(), TRUE);
  }
}

}  // namespace mw::test
