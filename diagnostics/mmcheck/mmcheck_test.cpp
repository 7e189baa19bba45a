// Scripts against planted files, INI entries and registry values, through mwqtw, mwmpeg and mwlcmpeg.
#include "diagnostics/mmcheck/script_entries.h"
#include "diagnostics/mmcheck/support_files.h"
#include "diagnostics/mwlcmpeg/mwlcmpeg.h"
#include "diagnostics/mwmpeg/mwmpeg.h"
#include "diagnostics/mwqtw/mwqtw.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

using Lines = std::vector<std::string>;

constexpr char kMciKey[] = R"(System\CurrentControlSet\control\MediaResources\mci)";
constexpr char kTracePath[] = R"(C:\Mendwell\mmx\mmx.log)";

// Through the system, whose cache of INI files would otherwise outlive the change.
void PlantIni(const std::string& path, std::string_view text) {
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
  WriteTestFile(path, text);
}

void PlantDriver(const std::string& path, size_t size, WORD year) {
  const SYSTEMTIME noon{.wYear = year, .wMonth = 6, .wDay = 15, .wHour = 12};
  FILETIME time;
  SystemTimeToFileTime(&noon, &time);
  const File file = File::Create(path);
  REQUIRE(file.Write(std::string(size, 'd')));
  SetFileTime(file.Get(), nullptr, nullptr, &time);
}

Lines Results(const char* section) {
  const auto results = mmcheck::WindowsIniFile("mendwell.ini");
  Lines lines;
  for (int number = 1; number <= results.Total(section); ++number) lines.push_back(results.Entry(section, number));
  CHECK(results.Entry(section, lines.size() + 1).empty());
  return lines;
}

bool Traced(const std::string& line) { return ReadTestFile(kTracePath).find(line + "\r\n") != std::string::npos; }

std::string Located() {
  char driver[kMpegDriverSize] = "stale";
  const int found = locateMpegFunc32(0, driver);
  CHECK(found == (driver[0] ? 1 : 0));
  return driver;
}

// Both scripts lead to one fin file.
struct Scripts {
  Scripts() {
    PlantIni(SuitePath(mmcheck::kQuickTimeScript), "[Title]\nClass=q\n[Check]\nFile=test.fin,ignored\n");
    PlantIni(SuitePath(mmcheck::kMpegScript),
             "[Title]\nClass=m\n[Media Control Resources]\nTotal=3\n1=Alpha,alpha.drv\n3=Beta,beta.drv\n"
             "[Check]\nbeta.drv=test.fin\n");
    WriteRegString(mci.Root(), mci / "Beta", "driver", "BETA.DRV");
  }
  static void FinIs(std::string_view text) { PlantIni(SuitePath("fin\\test.fin"), text); }

  ScratchKey mci{HKEY_LOCAL_MACHINE, kMciKey};
};

}  // namespace

TEST_CASE("the scripts that we ship find a movie type without a player, and a sound MPEG driver") {
  WriteProfileStringA("mci extensions", "mov", nullptr);
  CHECK(mwqtw32func(0, 0) == kIniEntryFailed);
  WriteProfileStringA("mci extensions", "mov", "Player");
  CHECK(mwqtw32func(0, 0) == 0);

  WriteProfileStringA("mci extensions", "mpg", "MPEGVideo");
  CHECK(mwmpg32func(0, 0) == 0);
  CHECK(Traced("mmx\\mpg00000.mmx file `Check' Section: mciqtz32.dll=(found)"));
  WriteProfileStringA("mci extensions", nullptr, nullptr);
}

TEST_CASE_FIXTURE(Scripts, "every kind of finding gets its line and its flag, in both builds") {
  PlantDriver(R"(C:\windows\a.drv)", 10, 1997);
  PlantDriver(R"(C:\windows\system32\b.drv)", 10, 2001);
  PlantIni(R"(C:\windows\t.ini)", "[s]\nk=Value\np=C:\\windows\\SYSTEM\\x\n");
  const ScratchKey display(HKEY_LOCAL_MACHINE, R"(System\CurrentControlSet\Services\Class\Display)");
  WriteRegString(display.Root(), display / "0000\\DEFAULT", "drv", "old.drv");
  WriteRegString(display.Root(), display / "0001\\DEFAULT", "drv", "a,b.drv");
  FinIs(
      "[DrvList32]\nTotal=9\n1=1,a.drv,10\n2=1,a.drv,11\n3=0,a.drv,10\n4=1,a.drv,99,6-15-97\n5=1,a.drv,10,6/16/97\n"
      "6=0,b.drv,10,6\\15\\2001\n7=0,b.drv,10,1-1-2002\n8=2,a.drv,10\n9=0,never.drv,1\n"
      "[INIfile32]\nTotal=7\n1=0,0,t.ini,s,k,VALUE\n2=0,1,t.ini,s,k,other\n3=0,0,t.ini,s,p,$system\\x\n"
      "4=0, 2,t.ini,s,k,value,  better,more\n5=0,,t.ini,s,k,other\n6=0,5,t.ini,s,k,value\n7=1,5,t.ini,s,k,v\n"
      "[Reg32]\nTotal=4\n1=HKR,default,DRV,,A,B.drv\n2=HKR,DEFAULT,minivdd,,m.vxd\n3=HKLM,a,b,,c\n4=HKR,a,drv,,\n");
  Lines expected = {
      R"(1,Driver "C:\windows\a.drv" is invalid.)",
      R"(0,Driver "C:\windows\system32\a.drv" is missing.)",
      R"(1,Driver "C:\windows\a.drv" is invalid.)",
      R"(1,Driver "C:\windows\system32\b.drv" is invalid.)",
      R"(2,Invalid entries found in file "C:\windows\t.ini" [1,s,k,other])",
      R"(2,Invalid entries found in file "C:\windows\t.ini" [2,s,k,value,better])",
      R"(2,Invalid entries found in file "C:\windows\t.ini" [5,s,k,value])",
      R"(3,The "m.vxd" driver for QuickTime is not properly installed in your computer.)",
  };
  constexpr DWORD kAll = kDriverInvalid | kDriverMissing | kRegistryValueDiffers | kIniEntryFailed;

  CHECK(mwqtw32func(0, 0) == kAll);
  CHECK(Results("MwQTW.log") == expected);
  CHECK(Traced("QuickTime Check Section=(not found)"));
  CHECK(ReadTestFile(kTracePath).find("Syntax in field1 should be 0,1,2. Current value=") != std::string::npos);

  expected.back() = R"(3,The "m.vxd" driver for MPEG is not properly installed on your computer.)";
  CHECK(mwmpg32func(0, 0) == kAll);
  CHECK(Results("MwMPEG.log") == expected);
  CHECK_FALSE(Traced("QuickTime Check Section=(not found)"));

  SetPropA(GetDesktopWindow(), kAbortCheckProperty, &expected);
  CHECK(mwmpg32func(0, 0) == (kRegistryValueDiffers | kIniEntryFailed));
  RemovePropA(GetDesktopWindow(), kAbortCheckProperty);
  CHECK(Results("MwMPEG.log") == Lines(expected.begin() + 4, expected.end()));
}

TEST_CASE_FIXTURE(Scripts, "the installed version is known by size and date, and picks the fin file") {
  FinIs("[DrvList32]\nTotal=1\n1=1,gone.drv,1\n");
  PlantIni(SuitePath(mmcheck::kQuickTimeScript),
           "[Version]\nTotal=3\n1=8.0,$WINDOWS\\play.exe,5\n2=9.0,$WINDOWS\\play.exe,5,6-15-96\n"
           "3=10.0,$WINDOWS\\play.exe,6,6-15-98\n[Latest Version]\nVersion=10.0\n[Check]\nplay.exe 9.0=test.fin\n");
  PlantDriver(R"(C:\windows\play.exe)", 5, 1996);
  CHECK(mwqtw32func(0, 0) == (kOutOfDate | kDriverMissing));
  CHECK(mmcheck::WindowsIniFile("mendwell.ini")
            .Value("OutOfDate", "QuickTime")
            .starts_with("The QuickTime Movie Player program found on your computer is version 9.0. The latest "
                         "available version is 10.0. "));

  PlantDriver(R"(C:\windows\play.exe)", 7, 1999);  // unknown, so taken for the last
  CHECK(mwqtw32func(0, 0) == 0);
  CHECK(Results("MwQTW.log").empty());

  PlantIni(SuitePath(mmcheck::kQuickTimeScript),
           "[Version]\nTotal=1\n1=4.9,$WINDOWS\\play.exe,7\n[Latest Version]\nVersion=4.10\n[Check]\nplay.exe "
           "4.9=test.fin\n");
  CHECK(mwqtw32func(0, 0) == (kOutOfDate | kDriverMissing));
  CHECK(mmcheck::WindowsIniFile("mendwell.ini").Value("OutOfDate", "QuickTime").find("version 4.9.") !=
        std::string::npos);
}

TEST_CASE("every component of a version is a number") {
  const std::tuple<std::string, std::string, int> cases[] = {
      {"10.0", "9.0", 1},
      {"4.10", "4.1", 1},
      {"4.9", "4.10", -1},
      {"2.5", "2.10", -1},
      {"3.0.2", "3.0.10", -1},
      {"4.010", "4.10", 0},
      {"1.2", "1.2.3", 0},
      {"1.2A", "1.2a", 0},
      {"1.2b", "1.2a", 1},
      {"1.10a", "1.9b", 1},
      {"", "0", -1},
      {"2. 10", "2.9", 1},
      {"99999999999999999999.1", "99999999999999999998.9", 1},
  };
  for (const auto& [a, b, order] : cases) {
    CHECK_MESSAGE(mmcheck::CompareVersions(a, b) == order, a, " against ", b);
    CHECK_MESSAGE(mmcheck::CompareVersions(b, a) == -order, b, " against ", a);
  }
}

TEST_CASE_FIXTURE(Scripts, "the MPEG driver is one that the script lists, or else the one in the INI files") {
  WriteRegString(mci.Root(), mci / "Alpha", "Driver", "other.drv");
  WriteRegString(mci.Root(), mci / "Another", "Driver", "beta.drv");
  CHECK(Located() == "BETA.DRV");
  CHECK(Traced(mci / "Another=(key searched)"));

  DeleteRegTree(mci.Root(), mci / "Beta");
  WriteProfileStringA("mci extensions", "mp2", "Player");
  CHECK(Located().empty());
  CHECK(Traced("win.ini, system.ini=(searched)"));
  WritePrivateProfileStringA("MCI", "Player", std::string(100, 'p').c_str(), "system.ini");
  CHECK(Located() == std::string(79, 'p'));
}

TEST_CASE("a support folder is the product's, or else the one that the settings name") {
  const auto find = FindExport<decltype(getSupportFilePath32)>(GetModuleHandleA("mwqtw.dll"), "getSupportFilePath32");
  char folder[MAX_PATH];
  CHECK(find("MMX", folder, sizeof folder) == 0);
  CHECK(FieldText(folder) == "C:\\Mendwell\\");
  CHECK(find("MMX", folder, 5) == -1);
  CHECK(find("DISP", folder, sizeof folder) == -1);
  WritePrivateProfileStringA("Locations", "DISP", "D:\\Data\\disp", "mendwell.ini");
  CHECK(find("disp", folder, sizeof folder) == 0);
  CHECK(FieldText(folder) == "D:\\Data\\");
}
