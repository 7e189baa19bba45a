#include "agents/mwsmtdsk/mwsmtdsk.h"

#include "agents/mwsmtdsk/described_disks.h"

using namespace mw::test;

namespace {

UINT WINAPI AllFixed(const char*) { return DRIVE_FIXED; }

// Each letter with the digit of its status.
std::string Statuses() {
  SmartStatusPair pairs[26];
  DWORD count = std::size(pairs);
  REQUIRE(GetSmartDriveStatus(pairs, &count) == SMART_OK);
  std::string text;
  for (DWORD i = 0; i < count; ++i) text += pairs[i].letter + std::to_string(static_cast<int>(pairs[i].status));
  return text;
}

struct ManyDrives {
  ImportPatch fixed{"GetDriveTypeA", AllFixed};
};

}  // namespace

TEST_CASE("without the drivers, a disk, or room for the answer, that is said") {
  CheckOrdinals("mwsmtdsk.dll", 5, {"InitMwSmartDisk", "GetSmartDriveStatus"});
  CHECK(InitMwSmartDisk() == SMART_ERR_NO_DEVICE);
  DescribeDisks("[0]\nKind=atapi\n");
  CHECK(InitMwSmartDisk() == SMART_ERR_NO_DISK);
  SmartStatusPair pairs[19];
  DWORD count = std::size(pairs);
  CHECK(GetSmartDriveStatus(pairs, &count) == SMART_ERR_BAD_ARGS);
}

TEST_CASE_FIXTURE(ManyDrives, "each disk answers by its own road, for all its drives") {
  const std::pair<std::string, std::string> cases[] = {
      {"[0]\nKind=status\nLetters=CD\nValue=31\n[1]\nKind=atapi\n[2]\nKind=status\nLetters=E\nValue=30\n", "C1D1E3"},
      {"[1]\nKind=thresholds\nLetters=C\nValue=30\n[3]\nKind=thresholds\nLetters=D\nValue=31\n", "C3D1"},
      {"[0]\nKind=deaf\nLetters=C\n", "C0"},
  };
  for (const auto& [disks, statuses] : cases) {
    DescribeDisks(disks);
    REQUIRE(InitMwSmartDisk() == SMART_OK);
    CHECK(Statuses() == statuses);
  }
  DescribeDisks("[0]\nKind=deaf\nLetters=CDEFGHIJKLMNOPQRSTUVWXYZ\n");
  InitMwSmartDisk();
  CHECK(Statuses().size() == 2 * kMostLettersOnDisk);
}

TEST_CASE_FIXTURE(ManyDrives, "a disk that cannot be locked is tried ten times") {
  for (const int refusals : {9, 10}) {
    DescribeDisks("[0]\nKind=status\nLetters=C\nValue=99\nLocked=1\n");
    InitMwSmartDisk();
    for (int i = 0; i < refusals; ++i) CHECK(Statuses() == "C0");
    DescribeDisks("[0]\nKind=status\nLetters=C\nValue=99\n");
    CHECK(Statuses() == (refusals < 10 ? "C1" : "C0"));
  }
}
