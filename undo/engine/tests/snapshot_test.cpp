// Registry and INI snapshots. The comparison of two registry snapshots is tested with the monitoring that uses it.
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "undo/engine/tests/dif_test_kit.h"

using namespace mw::test;
using namespace undo::test;

namespace {

Lines reportedKeys;

// The caller's value is the answer.
DWORD WINAPI NoteKey(ProgressMessage* message) {
  reportedKeys.push_back(mw::Format("%lu %lu%% %s", message->code, message->p1, message->p3));
  return message->callerValue;
}

Lines IniChanges(const std::string& before, const std::string& after) {
  const ScratchFolder folder;
  Dif earlier;
  Dif later;
  Dif changes;
  MAKEDIF_TakeIniSnapshot(folder.Write("00001", before).c_str(), "I", &earlier.handle);
  MAKEDIF_TakeIniSnapshot(folder.Write("new.ini", after).c_str(), "I", &later.handle);
  CHECK(MAKEDIF_ComputeDifIni(&earlier.handle, &later.handle, &changes.handle) == MAKEDIF_OK);
  return changes.List();
}

}  // namespace

TEST_CASE("a registry snapshot reads the user's real hive, past large values and long names") {
  const ScratchFolder folder;
  const ScratchKey key(HKEY_CURRENT_USER, "Software\\Snap");
  const std::string large(100'000, 'x');
  mw::WriteRegString(key.Root(), key.Path(), "a", large);
  mw::WriteRegString(key.Root(), key.Path(), std::string(1000, 'b'), "long name");
  mw::WriteRegString(key.Root(), key.Path(), "c", "last");
  mw::WriteRegString(key.Root(), key / "One\\Two\\Three", "", "deep");
  mw::WriteRegString(key.Root(), key / "Other", "v", "");

  const char* const roots[] = {"HKCU\\Software\\Snap\\", nullptr};
  reportedKeys.clear();
  REQUIRE(MAKEDIF_CreateRegSnapshot(NoteKey, 1, (folder / "r.snp").c_str(), roots) == 0);
  CHECK(reportedKeys == Lines{"70 0% HKCU\\Software\\Snap", "70 50% One", "70 50% Two", "70 100% Other"});

  const Lines values = Dif(folder / "r.snp").List();
  REQUIRE(values.size() == 4);
  const std::string stored = values[0].substr(0, values[0].find(' '));
  CHECK(stored.starts_with("+HKEY_USERS\\S-1-5-"));
  CHECK(values == Lines{stored + " a:>" + large, stored + " c:>last", stored + "\\One\\Two\\Three :>deep",
                        stored + "\\Other v:>"});
}

TEST_CASE("a registry snapshot says why it failed") {
  const ScratchFolder folder;
  const SmallDrive small('S', 1024);
  const char* const none[] = {nullptr};
  const char* const fonts[] = {"HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", nullptr};
  const std::string path = folder / "r.snp";
  CHECK(MAKEDIF_CreateRegSnapshot(nullptr, 0, (folder / "missing\\r.snp").c_str(), nullptr) == ERROR_PATH_NOT_FOUND);
  CHECK(MAKEDIF_CreateRegSnapshot(nullptr, 0, (small.Root() + "r.snp").c_str(), nullptr) == ERROR_DISK_FULL);
  CHECK(MAKEDIF_CreateRegSnapshot(nullptr, 0, folder.Path().c_str(), nullptr) == ERROR_CANNOT_MAKE);
  CHECK(MAKEDIF_CreateRegSnapshot(nullptr, 0, path.c_str(), none) == MAKEDIF_ERR_FAILED);
  {
    const FailingWrite failing(1);
    CHECK(MAKEDIF_CreateRegSnapshot(nullptr, 0, path.c_str(), fonts) == ERROR_CANNOT_MAKE);
  }
  CHECK(!mw::PathExists(path));
  CHECK(MAKEDIF_CreateRegSnapshot(NoteKey, 0, path.c_str(), nullptr) == ERROR_CANCELLED);
  CHECK(Dif(path).handle);
}

TEST_CASE("a registry snapshot needs the room that it takes, no more and no less") {
  const ScratchFolder folder;
  REQUIRE(MAKEDIF_CreateRegSnapshot(nullptr, 0, (folder / "whole.snp").c_str(), nullptr) == 0);
  const auto kilobytes = static_cast<int>(mw::ListFolder(folder.Path(), "whole.snp").at(0).size / 1024);
  // Some 2 MB, a little short for the whole registry; and a drive that holds one key with ease.
  REQUIRE(kilobytes > 2200);
  const SmallDrive almost('S', kilobytes - 128);
  const SmallDrive tiny('T', 256);

  CHECK(MAKEDIF_CreateRegSnapshot(nullptr, 0, (almost.Root() + "r.snp").c_str(), nullptr) == ERROR_DISK_FULL);
  CHECK(mw::ListFolder(almost.Root()).empty());
  const ScratchKey key(HKEY_CURRENT_USER, "Software\\Snap");
  mw::WriteRegString(key.Root(), key.Path(), "v", "x");
  const char* const roots[] = {"HKCU\\Software\\Snap", nullptr};
  REQUIRE(MAKEDIF_CreateRegSnapshot(nullptr, 0, (tiny.Root() + "r.snp").c_str(), roots) == 0);
  CHECK(Dif(tiny.Root() + "r.snp").List().size() == 1);
}

TEST_CASE("INI files are compared entry by entry") {
  CHECK(IniChanges("[s]\r\na=x\r\n;b=1\r\n", "[S]\n A = \"X\"\n;b=2").empty());
  CHECK(IniChanges("[s]\na=1\nb=2\n[gone]\nc=3", "[new]\n[s]\na=9\nd=4") ==
        Lines{"-I[gone]", "-I[gone] c:3>", "+I[new]", "*I[s] a:1>9", "-I[s] b:2>", "+I[s] d:>4"});
  // Swapped values keep the total, and "ab" + "c" is not "a" + "bc".
  CHECK(IniChanges("[s]\na=1\nb=2", "[s]\na=2\nb=1") == Lines{"*I[s] a:1>2", "*I[s] b:2>1"});
  CHECK(IniChanges("[a]\nbc=1\n[ab]", "[a]\n[ab]\nc=1") == Lines{"-I[a] bc:1>", "+I[ab] c:>1"});
  CHECK(IniChanges("", "[s]\na=1") == Lines{"+I[s]", "+I[s] a:>1"});
}

TEST_CASE("the device lines of [386Enh] are compared as a set") {
  CHECK(IniChanges("[386Enh]\ndevice=b\nmouse=m\ndevice=a\ndevice=c\n[windows]\ndevice=p",
                   "[386enh]\nDEVICE= c\ndevice=d\ndevice=a\ndevice=\nmouse=m\n[windows]\ndevice=q") ==
        Lines{"+I[386Enh] device:>d", "-I[386Enh] device:b>", "*I[windows] device:p>q"});
}

TEST_CASE("a big INI file is read to its end") {
  std::string text;
  for (int number = 0; number < 1000; ++number) text += mw::Format("[section %d]\nkey=value\n", number);
  for (int number = 0; number < 1000; ++number) text += mw::Format("another key %d=value\n", number);
  CHECK(IniChanges(text + "last=1", text + "last=2") == Lines{"*I[section 999] last:1>2"});

  Dif snapshot;
  CHECK(!MAKEDIF_TakeIniSnapshot("C:\\missing.ini", nullptr, &snapshot.handle));
}
