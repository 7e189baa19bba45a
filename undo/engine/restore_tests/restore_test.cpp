// Carrying out the undo of an analysed archive.
#include <algorithm>

#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "undo/engine/restore_tests/recorded_install.h"

using namespace mw;
using namespace mw::test;
using namespace undo::test;
using Codes = std::vector<DWORD>;

namespace {

Lines NamesIn(const std::string& folder) {
  Lines names;
  for (const FolderEntry& entry : ListFolder(folder)) names.push_back(entry.name);
  std::ranges::sort(names);
  return names;
}

bool HasKey(const std::string& key) { return RegKey::Open(HKEY_LOCAL_MACHINE, key).has_value(); }

bool IsReadOnly(const std::string& path) { return (AttributesOf(path).value() & FILE_ATTRIBUTE_READONLY) != 0; }

}  // namespace

TEST_CASE("files come back with their bytes, times and attributes, read-only or not, and added trees go") {
  const ScratchFolder folder;
  RecordedInstall install;
  for (const char* name : {"App", "App\\A", "App\\A\\B"}) install.Folder(kAdded, folder / name);
  install.File(folder / "App\\A\\B\\added.txt", kNone, "added");
  install.File(folder / "changed.txt", "old", "new");
  install.Folder(kDeleted, folder / "Empty");
  install.File(folder / "Gone\\Long name.text", "precious", kNone, FILE_ATTRIBUTE_READONLY);
  install.File(folder / "Swapped", "was a file", kNone);
  install.Folder(kAdded, folder / "Swapped");
  for (const char* name : {"App\\A\\B\\added.txt", "changed.txt"}) {
    SetFileAttributesA((folder / name).c_str(), FILE_ATTRIBUTE_READONLY);
  }

  const RestoreCounters done = Analysed(install.Pack()).Undo();
  CHECK(NamesIn(folder.Path()) == Lines{"Empty", "Gone", "Swapped", "changed.txt"});
  CHECK(folder.Read("changed.txt") == "old");
  CHECK(folder.Read("Swapped") == "was a file");
  CHECK(folder.Read("Gone\\Long name.text") == "precious");
  CHECK(IsReadOnly(folder / "Gone\\Long name.text"));
  CHECK_FALSE(IsReadOnly(folder / "changed.txt"));
  const FILETIME recorded = TimeIn(kYearBefore);
  CHECK(CompareFileTime(&ListFolder(folder / "Gone").at(0).writeTime, &recorded) == 0);
  CHECK(Codes{done.failures, done.foldersCreated, done.foldersRemoved, done.filesBroughtBack, done.filesDeleted,
              done.filesReplaced} == Codes{0, 1, 4, 2, 1, 1});
}

TEST_CASE("a file at any path that it may have is replaced by its earlier version, and nothing is left beside it") {
  // Beside a path of 252 characters or more "~mw-NAME.new" does not fit, and in a folder of 8.3 names nothing does.
  for (const size_t length : {240, 251, 252, 259}) {
    for (const size_t levelLength : {8, 40}) {
      CAPTURE(length);
      CAPTURE(levelLength);
      const ScratchFolder scratch;
      const std::string folder = DeepFolder(scratch.Path(), length, "a.txt", levelLength);
      RecordedInstall install;
      install.File(JoinPath(folder, "a.txt"), "old", "new");
      const RestoreCounters done = Analysed(install.Pack()).Undo();
      CHECK(Codes{done.failures, done.filesReplaced} == Codes{0, 1});
      CHECK(NamesIn(folder) == Lines{"a.txt"});
      CHECK(ReadTestFile(JoinPath(folder, "a.txt")) == "old");
      CHECK(ListFolder(TempFolder(), "~mw*").empty());
    }
  }
}

TEST_CASE("keys and values come back with their types, and added trees go") {
  const ScratchKey key(HKEY_LOCAL_MACHINE, "Software\\Restored");
  const TypedData large{REG_BINARY, std::string(40'000, '\x7F')};
  RecordedInstall install;
  install.Key(kAdded, key / "App");
  install.Key(kAdded, key / "App\\Deep");
  install.Value(key / "App\\Deep", "", kNone, Text("added"));
  install.Key(kDeleted, key / "Empty");
  install.Value(key / "Gone", "Large", large, kNone);
  install.Value(key.Path(), "Count", TypedData{REG_DWORD, "1234"}, TypedData{REG_DWORD, "4321"});

  const RestoreCounters done = Analysed(install.Pack()).Undo();
  const auto restored = RegKey::Open(HKEY_LOCAL_MACHINE, key.Path());
  CHECK(restored->SubKeys() == Lines{"Empty", "Gone"});
  CHECK((restored->Value("Count") == RegValue{"Count", REG_DWORD, "1234"}));
  CHECK((RegKey::Open(restored->Get(), "Gone")->Value("Large") == RegValue{"Large", REG_BINARY, large.bytes}));
  CHECK(Codes{done.failures, done.keysCreated, done.keysDeleted, done.valuesWrittenBack, done.valuesDeleted,
              done.valuesSetBack} == Codes{0, 1, 2, 1, 1, 1});
}

TEST_CASE("INI entries and driver lines are undone, and the rest of the file stays as the user left it") {
  const ScratchFolder folder;
  const std::string ini = folder / "system.ini";
  RecordedInstall install;
  install.IniFile(
      ini, "[boot]\r\nshell = \"a b\"\r\nold=1\r\n[386Enh]\r\ndevice=a\r\ndevice=b\r\n[retired]\r\nwhy=age\r\n",
      "[boot]\r\nshell = \"c\"\r\nnew=1\r\n[386Enh]\r\ndevice=a\r\ndevice=c\r\ndevice=d\r\n[app]\r\nx=1\r\n");
  folder.Write("system.ini",
               "; mine\r\n[boot]\r\nshell = \"c\"\r\nnew=1\r\n\r\n[app]\r\nx=1\r\n"
               "[386Enh]\r\ndevice=a\r\ndevice=c\r\ndevice=mine\r\nDEVICE=d\r\nlast=1");
  SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY);

  CHECK(Analysed(install.Pack()).Undo().failures == 0);
  CHECK(folder.Read("system.ini") ==
        "; mine\r\n[boot]\r\nshell = \"a b\"\r\nold=1\r\n\r\n"
        "[386Enh]\r\ndevice=a\r\ndevice=mine\r\nlast=1\r\ndevice=b\r\n[retired]\r\nwhy=age\r\n");
  CHECK(IsReadOnly(ini));
}

TEST_CASE("nothing unticked goes with its folder, key or section, which stay and count as failures") {
  const ScratchFolder folder;
  const ScratchKey key(HKEY_LOCAL_MACHINE, "Software\\Unticked");
  RecordedInstall install;
  install.Folder(kAdded, folder / "App");
  install.Folder(kAdded, folder / "Spare");
  install.Key(kAdded, key / "App");
  install.Key(kAdded, key / "App\\Kept");
  install.Key(kAdded, key / "Other");
  install.Value(key / "Other", "Kept", kNone, Text("mine"));
  install.IniFile(folder / "a.ini", "[old]\n", "[old]\n[app]\nkept=1\n");
  install.File(folder / "App\\letter.doc", kNone, "mine");

  Analysed analysed(install.Pack());
  for (const std::string& name : {folder / "App\\letter.doc", folder / "Spare", folder / "a.ini\\app\\kept",
                                  InMachine(key / "App\\Kept"), InMachine(key / "Other\\Kept")}) {
    analysed.Untick(name);
  }
  const RestoreCounters done = analysed.Undo();
  CHECK(IsFile(folder / "App\\letter.doc"));
  CHECK(IsFolder(folder / "Spare"));
  CHECK(HasKey(key / "App\\Kept"));
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, key / "Other", "Kept") == "mine");
  CHECK(folder.Read("a.ini") == "[old]\n[app]\nkept=1\n");
  CHECK(Codes{done.failures, done.foldersRemoved, done.keysDeleted} == Codes{4, 0, 0});
}

TEST_CASE("a saved version that is missing, damaged or not the recorded one leaves the current file") {
  const ScratchFolder folder;
  RecordedInstall install;
  install.File(folder / "missing.txt", "old", "new");
  install.File(folder / "other.txt", "old", "new");
  install.File(folder / "damaged.txt", "Kq7#z", "new");  // too short to deflate, so it is stored as it is
  RemoveFile(install.SavedVersion(1));
  WriteTestFile(install.SavedVersion(2), "another version");
  const std::string archive = install.Pack();
  WriteTestFile(archive, ReplaceAll(ReadTestFile(archive), "Kq7#z", "Kq8#z"));

  const RestoreCounters done = Analysed(archive).Undo();
  CHECK(Codes{done.failures, done.filesReplaced} == Codes{3, 0});
  CHECK(NamesIn(folder.Path()) == Lines{"damaged.txt", "missing.txt", "other.txt"});
  for (const std::string& name : NamesIn(folder.Path())) CHECK(folder.Read(name) == "new");
}

TEST_CASE("whichever write fails, each file is whole, in its old or its new version, and the failure is counted") {
  for (int nth = 1;; ++nth) {
    const ScratchFolder folder;
    RecordedInstall install;
    install.File(folder / "a.txt", std::string(200'000, 'o'), "new");
    install.IniFile(folder / "b.ini", "[a]\nx=1\n", "[a]\nx=2\n");
    Analysed analysed(install.Pack());

    const FailingWrite failing(nth);
    const DWORD failures = analysed.Undo().failures;
    if (!failing.Happened()) {
      CHECK(nth > 2);
      break;
    }
    CHECK(failures == 1);
    CHECK(NamesIn(folder.Path()) == Lines{"a.txt", "b.ini"});
    const bool fileFailed = folder.Read("a.txt") == "new";
    CHECK((fileFailed || folder.Read("a.txt") == std::string(200'000, 'o')));
    CHECK(folder.Read("b.ini") == (fileFailed ? "[a]\nx=1\n" : "[a]\nx=2\n"));
  }
}

TEST_CASE("an archive that has gone, or a file that has appeared since the analysis, is a failure") {
  const ScratchFolder folder;
  RecordedInstall install;
  install.File(folder / "a.txt", "old", kNone);
  const std::string archive = install.Pack();
  Analysed analysed(archive);
  SUBCASE("archive") { RemoveFile(archive); }
  SUBCASE("file") { folder.Write("a.txt", "mine"); }

  const RestoreCounters done = analysed.Undo();
  CHECK(Codes{done.failures, done.filesBroughtBack} == Codes{1, 0});
  CHECK(ReadWholeFile(folder / "a.txt") != "old");
}

TEST_CASE("the passes are announced in order, and a cancelled restore stops after the current record") {
  const ScratchFolder folder;
  const ScratchKey key(HKEY_LOCAL_MACHINE, "Software\\Passes");
  RecordedInstall install;
  install.Folder(kAdded, folder / "App");
  install.File(folder / "a.txt", kNone, "a");
  install.Value(key.Path(), "Name", kNone, Text("x"));
  install.IniFile(folder / "b.ini", "[a]\nx=1\n", "[a]\nx=2\n");
  const std::string archive = install.Pack();

  SUBCASE("to the end") {
    Analysed analysed(archive);
    analysed.Undo();
    CHECK(analysed.messages == Codes{59, 60, 60, 60, 61, 62, 63, 64, 65, 66, 67, 68});
  }
  SUBCASE("cancelled") {
    Analysed analysed(archive, 0, [](DWORD code) { return code != IRESTLIB_MSG_FILES.item; });
    analysed.Undo();
    CHECK(analysed.messages == Codes{59, 60, 24});
    CHECK(NamesIn(folder.Path()) == Lines{"App", "b.ini"});
    CHECK(ReadRegString(HKEY_LOCAL_MACHINE, key.Path(), "Name") == "x");
  }
}

TEST_CASE("the boot files are backed up before they are replaced or deleted") {
  WriteTestFile("C:\\autoexec.000", "an older backup");
  RecordedInstall install;
  install.File("C:\\AUTOEXEC.BAT", "old", "path c:\\app");
  install.File("C:\\config.sys", kNone, "files=40");

  CHECK(Analysed(install.Pack()).Undo().failures == 0);
  CHECK(ReadTestFile("C:\\autoexec.bat") == "old");
  CHECK(ReadTestFile("C:\\autoexec.001") == "path c:\\app");
  CHECK(ReadTestFile("C:\\config.000") == "files=40");
}

TEST_CASE("files in use are left to the next start, and so is a folder that will then be empty") {
  const ScratchFolder folder;
  RecordedInstall install;
  for (const char* name : {"App", "Mixed"}) install.Folder(kAdded, folder / name);
  install.File(folder / "App\\app.exe", kNone, "program");
  install.File(folder / "Mixed\\kept.txt", kNone, "kept");
  install.File(folder / "shared.dll", "old", "new");
  const File program = File::OpenForReading(folder / "App\\app.exe");
  const File library = File::OpenForReading(folder / "shared.dll");

  Analysed analysed(install.Pack());
  analysed.Untick(folder / "Mixed\\kept.txt");
  const RestoreCounters done = analysed.Undo();
  CHECK(Codes{done.fileDeletionsArranged, done.fileReplacementsArranged, done.filesDeleted, done.filesReplaced} ==
        Codes{1, 1, 0, 0});
  CHECK(Codes{done.folderRemovalsArranged, done.failures} == (IsWindowsNT() ? Codes{1, 1} : Codes{0, 2}));
  CHECK(folder.Read("shared.dll") == "new");
}
