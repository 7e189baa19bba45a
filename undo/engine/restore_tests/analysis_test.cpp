// The analysis of undo archives, and their header records.
#include <cstring>
#include <functional>

#include "support/file.h"
#include "support/path.h"
#include "undo/engine/restore_tests/recorded_install.h"

using namespace mw;
using namespace mw::test;
using namespace undo::test;
using Codes = std::vector<DWORD>;

TEST_CASE("a file's undo depends on whether it is there and on when it was last written") {
  constexpr WORD kGone = 0;
  // What an added or changed file holds now: what the installation left, or as much again, which is another size.
  constexpr const char* kAsLeft = "new";
  constexpr const char* kOtherSize = "longer";
  const struct {
    DWORD state;
    WORD yearNow;
    const char* textNow;
    const char* verdict;
  } cases[] = {
      {kAdded, kGone, kOtherSize, "1 1 3523 0"},
      {kAdded, 1999, kOtherSize, "4 2 3521 0"},
      {kAdded, kYearInstalled, kAsLeft, "4 1 3522 1"},
      // Changed since, in its size or by an older file in its place: it may be the user's, and is left unticked. The
      // tables leave whatever appeared or changed since the installation unselected unless the request sets
      // IRESTLIB_FLAG_CHANGES_SINCE: a caller that knows nothing of the flag must not delete the user's letter.
      {kAdded, kYearInstalled, kOtherSize, "4 2 3521 0"},
      {kAdded, 1990, kAsLeft, "4 2 3521 0"},
      {kDeleted, kGone, kOtherSize, "2 1 3546 1"},
      {kDeleted, 1990, kOtherSize, "8 2 3543 0"},
      {kDeleted, 1999, kOtherSize, "8 3 3544 0"},
      {kDeleted, kYearBefore, kOtherSize, "8 1 3545 1"},
      {kModified, kGone, kOtherSize, "2 1 3536 1"},
      {kModified, 1999, kOtherSize, "8 2 3532 0"},
      {kModified, kYearInstalled, kAsLeft, "8 1 3534 1"},
      {kModified, kYearInstalled, kOtherSize, "8 2 3532 0"},
      {kModified, 1997, kOtherSize, "8 2 3533 0"},
      {kModified, 1990, kOtherSize, "8 2 3533 0"},
      {kModified, kYearBefore, kOtherSize, "8 1 3535 1"},
  };
  const ScratchFolder folder;
  const auto pathOf = [&](const auto& row) {
    return folder / Format("%lu-%u-%u.txt", row.state, row.yearNow, static_cast<unsigned>(std::strlen(row.textNow)));
  };
  RecordedInstall install;
  for (const auto& row : cases) {
    install.File(pathOf(row), row.state == kAdded ? kNone : Version<std::string>("old"),
                 row.state == kDeleted ? kNone : Version<std::string>(kAsLeft));
    RemoveFile(pathOf(row));
    if (row.yearNow != kGone) SetYear(folder.Write(FileNameOf(pathOf(row)), row.textNow), row.yearNow);
  }

  const Analysed analysed(install.Pack());
  for (const auto& row : cases) CHECK_MESSAGE(analysed.Verdict(pathOf(row)) == row.verdict, pathOf(row));
  CHECK(analysed.request.highestRisk == IRESTLIB_RISK_HIGH);
  const DifAnalysis changed = analysed.Record(folder / "2-1999-6.txt").analysis;
  CHECK(changed.currentState == (IRESTLIB_NOW_EXISTS | IRESTLIB_NOW_NEWER | IRESTLIB_NOW_OTHER_SIZE));
  CHECK(changed.current.file.sizeLow == 6);
}

TEST_CASE("a value's undo depends on its type and bytes now") {
  const TypedData before = Text("old");
  const TypedData after = Text("new");
  const TypedData other = Text("odd");
  const TypedData number{REG_DWORD, "1234"};
  const struct {
    const char* name;
    Version<TypedData> before, after, now;
    const char* verdict;
  } cases[] = {
      {"a", kNone, after, kNone, "1 1 3623 0"},   {"b", kNone, after, number, "4 3 3620 0"},
      {"c", kNone, after, after, "4 1 3621 1"},   {"d", kNone, after, other, "4 2 3622 0"},
      {"e", before, kNone, kNone, "2 1 3643 1"},  {"f", before, kNone, number, "8 3 3640 0"},
      {"g", before, kNone, before, "1 1 3641 0"}, {"h", before, kNone, other, "8 2 3642 0"},
      {"i", before, after, kNone, "2 1 3634 1"},  {"j", before, after, number, "8 3 3630 0"},
      {"k", before, after, before, "1 1 3632 0"}, {"l", before, after, after, "8 1 3631 1"},
      {"m", before, after, other, "8 2 3633 0"},  {"", before, after, number, "8 2 3633 0"},
  };
  const ScratchKey scratch(HKEY_LOCAL_MACHINE, "Software\\Values");
  const auto key = RegKey::Create(HKEY_LOCAL_MACHINE, scratch.Path());
  RecordedInstall install;
  for (const auto& row : cases) {
    install.Value(scratch.Path(), row.name, row.before, row.after);
    key->DeleteValue(row.name);
    if (row.now) key->SetValue(row.name, row.now->type, row.now->bytes);
  }

  const Analysed analysed(install.Pack());
  for (const auto& row : cases) {
    const std::string name = InMachine(scratch / (*row.name != '\0' ? row.name : "(Default)"));
    CHECK_MESSAGE(analysed.Verdict(name) == row.verdict, name);
  }
}

TEST_CASE("an INI entry's undo depends on its text now, and each driver line counts for itself") {
  const ScratchFolder folder;
  const std::string ini = folder / "system.ini";
  RecordedInstall install;
  install.IniFile(ini, "[a]\nkept=1\nedited=1\ngone=1\nback=1\nreused=1\n[386Enh]\ndevice=first\n[old]\n",
                  "[a]\nkept=2\nedited=2\nnew=2\nempty=\n[386Enh]\ndevice=first\ndevice=second\n[added]\nx=1\n");
  folder.Write("system.ini",
               "[a]\nkept=\"2\"\nedited=3\nback=1\nreused=3\nnew=3\nempty=\n"
               "[386Enh]\ndevice=first\ndevice=second\n[added]\nx=3\n");

  const Analysed analysed(install.Pack());
  const std::pair<const char*, const char*> cases[] = {
      {"a\\kept", "8 1 3631 1"},        {"a\\edited", "8 2 3633 0"}, {"a\\gone", "2 1 3643 1"},
      {"a\\back", "1 1 3641 0"},        {"a\\reused", "8 3 3640 0"}, {"a\\new", "4 2 3622 0"},
      {"a\\empty", "4 1 3621 1"},       {"old", "2 1 3610 1"},       {"added", "4 2 3600 0"},
      {"386Enh\\device", "4 1 3621 1"},
  };
  for (const auto& row : cases)
    CHECK_MESSAGE(analysed.Verdict(JoinPath(ini, row.first)) == row.second, std::string(row.first));
}

TEST_CASE("what has appeared in added folders and keys is found, left alone, and raises the risk of all around it") {
  const ScratchFolder folder;
  const ScratchKey key(HKEY_LOCAL_MACHINE, "Software\\Found");
  RecordedInstall install;
  for (const char* name : {"App", "App\\Data", "Apple"}) install.Folder(kAdded, folder / name);
  install.File(folder / "App\\app.exe", kNone, "program");
  install.File(folder / "App\\setup.tmp", kNone, "temporary");
  install.File(folder / "App\\setup.tmp", "temporary", kNone);  // which cancels its record
  install.Key(kAdded, key / "App");
  install.Key(kAdded, key / "App\\Options");
  install.Value(key / "App", "Path", kNone, Text("here"));
  folder.Write("App\\Data\\Letters\\mother.doc", "Dear mother");
  WriteRegString(HKEY_LOCAL_MACHINE, key / "App\\Options", "Colour", "blue");
  WriteRegString(HKEY_LOCAL_MACHINE, key / "App\\Options\\Recent", "", "mother.doc");
  const std::string archive = install.Pack();
  {
    const Analysed proposedToo(archive, IRESTLIB_FLAG_CHANGES_SINCE);
    CHECK(proposedToo.Verdict(folder / "App\\Data\\Letters\\mother.doc") == "4 2 3524 1");
    CHECK(proposedToo.Verdict(folder / "App") == "4 2 3501 1");
    CHECK(proposedToo.Verdict(InMachine(key / "App")) == "4 2 3600 1");
  }

  const Analysed analysed(archive);
  CHECK(analysed.Verdict(folder / "App\\Data\\Letters\\mother.doc") == "4 2 3524 0");
  CHECK(analysed.Verdict(folder / "App\\Data\\Letters") == "4 2 3504 0");
  CHECK(analysed.Verdict(folder / "App\\setup.tmp") == "4 2 3524 0");
  CHECK(analysed.Verdict(folder / "App") == "4 2 3501 0");
  CHECK(analysed.Verdict(folder / "Apple") == "4 1 3502 1");
  CHECK(analysed.Record(folder / "App\\Data").analysis.foundBelow == 2);
  CHECK(analysed.Record(folder / "App\\setup.tmp").analysis.currentState == (IRESTLIB_NOW_EXISTS | IRESTLIB_NOW_FOUND));

  CHECK(analysed.Verdict(InMachine(key / "App\\Options\\Colour")) == "4 2 3624 0");
  CHECK(analysed.Verdict(InMachine(key / "App\\Options\\Recent")) == "4 2 3603 0");
  CHECK(analysed.Verdict(InMachine(key / "App\\Options\\Recent\\(Default)")) == "4 2 3624 0");
  CHECK(analysed.Verdict(InMachine(key / "App")) == "4 2 3600 0");
  CHECK(analysed.Verdict(InMachine(key / "App\\Path")) == "4 1 3621 1");
  CHECK(analysed.Record(InMachine(key / "App\\Options")).analysis.foundBelow == 2);
}

TEST_CASE("keys around a value that stays are not proposed for deletion") {
  const ScratchKey key(HKEY_LOCAL_MACHINE, "Software\\Taken");
  RecordedInstall install;
  for (const char* name : {"Outer", "Outer\\Inner", "OuterMost"}) install.Key(kAdded, key / name);
  install.Value(key / "Outer\\Inner", "Owner", kNone, Text("us"));
  WriteRegDword(HKEY_LOCAL_MACHINE, key / "Outer\\Inner", "Owner", 2);

  const Analysed analysed(install.Pack());
  CHECK(analysed.Verdict(InMachine(key / "Outer\\Inner")) == "4 3 3600 0");
  CHECK(analysed.Verdict(InMachine(key / "Outer")) == "4 3 3600 0");
  CHECK(analysed.Verdict(InMachine(key / "OuterMost")) == "4 1 3601 1");
}

TEST_CASE("the caller hears of every step, and one no cancels the run for good") {
  const ScratchFolder folder;
  RecordedInstall install;
  install.Folder(kAdded, folder / "App");
  install.File(folder / "App\\a.txt", kNone, "a");
  const std::string archive = install.Pack();
  CHECK(Analysed(archive).messages == Codes{45, 46, 48, 50, 51, 46, 56, 57, 57, 58, 47});

  Analysed cancelled(archive, 0, [](DWORD code) { return code != IRESTLIB_MSG_KNOWNENTRY; });
  CHECK(cancelled.messages == Codes{45, 46, 48, 50});
  CHECK(cancelled.Verdict(folder / "App\\a.txt") == "0 0 0 0");
  cancelled.Undo();
  CHECK(cancelled.messages == Codes{IRESTLIB_MSG_CANCELLED});
  CHECK(IsFile(folder / "App\\a.txt"));
}

TEST_CASE("one archive is open at a time, an unusable one is refused, and no work folder is left behind") {
  const ScratchFolder folder;
  RecordedInstall install;
  install.File(folder / "a.txt", "old", "new");
  const std::string archive = install.Pack();
  {
    const Analysed first(archive);
    CHECK(first.result == IRESTLIB_OK);
    CHECK(Analysed(archive).result == IRESTLIB_ERR_FAILED);
    CHECK(first.Verdict(folder / "a.txt") == "8 1 3534 1");
  }
  const std::string whole = ReadTestFile(archive);
  WriteTestFile(archive, whole.substr(0, whole.size() / 2));
  CHECK(Analysed(archive).result == IRESTLIB_ERR_FAILED);
  CHECK(ListFolder(std::string(FolderOf(archive))).size() == 1);
  CHECK(Analysed(folder / "missing.bta").result == IRESTLIB_ERR_FAILED);

  RecordedInstall nothing;
  CHECK(Analysed(nothing.Pack()).result == IRESTLIB_NOTHING_TO_UNDO);
  CHECK_FALSE(IRESTLIB_CloseHandle(nullptr));
}

TEST_CASE("an archive whose commit was killed between its renames is put back by whatever reads it next") {
  // Windows 9x swaps an archive by renames: after a kill the path may be empty, with the earlier archive whole beside
  // it and the new one, whole or not, beside that.
  const std::function<bool(const std::string&)> readers[] = {
      [](const std::string& archive) {
        ArchiveHeader header{};
        return IRESTLIB_GetArchiveInfo(archive.c_str(), &header) && header.statistics.files.changed == 1;
      },
      [](const std::string& archive) { return Analysed(archive).result == IRESTLIB_OK; },
      [](const std::string& archive) {
        return IRESTLIB_SetArchiveDescription(archive.c_str(), "later") == IRESTLIB_OK;
      },
  };
  for (const auto& reads : readers) {
    const ScratchFolder folder;
    RecordedInstall install;
    install.File(folder / "a.txt", "old", "new");
    const std::string archive = install.Pack();
    const std::string whole = ReadTestFile(archive);
    RemoveFile(archive);
    WriteTestFile(EarlierPath(archive), whole);
    WriteTestFile(ReplacementPath(archive), whole.substr(0, 100));
    CHECK(reads(archive));
    CHECK(ListFolder(std::string(FolderOf(archive))).size() == 1);
    CHECK(Analysed(archive).result == IRESTLIB_OK);
  }
}

TEST_CASE("a description is rewritten without harm to the rest of the archive") {
  const ScratchFolder folder;
  RecordedInstall install;
  install.File(folder / "a.txt", "old", "new");
  const std::string archive = folder.Write("My Archives\\undo.bta", ReadTestFile(install.Pack()));

  const std::string longest(63, 'x');
  CHECK(IRESTLIB_SetArchiveDescription(archive.c_str(), longest.c_str()) == IRESTLIB_OK);
  CHECK(IRESTLIB_SetArchiveDescription(archive.c_str(), (longest + "y").c_str()) == IRESTLIB_ERR_TOO_LONG);
  CHECK(IRESTLIB_SetArchiveDescription((folder / "none.bta").c_str(), "text") == IRESTLIB_ERR_NO_ARCHIVE);
  CHECK(IRESTLIB_SetArchiveDescription((folder / "a.txt").c_str(), "text") == IRESTLIB_ERR_FAILED);

  ArchiveHeader header{};
  REQUIRE(IRESTLIB_GetArchiveInfo(archive.c_str(), &header));
  CHECK(header.description == longest);
  CHECK(header.statistics.files.changed == 1);
  CHECK(ListFolder(folder / "My Archives").size() == 1);
  Analysed(archive).Undo();
  CHECK(folder.Read("a.txt") == "old");
}
