// The Details dialog, worked as a user would.
#include "interfaces/dlundeng.h"
#include "support/file.h"
#include "undo/engine/restore_tests/details_list.h"
#include "undo/engine/restore_tests/recorded_install.h"

using namespace mw;
using namespace mw::test;
using namespace undo::test;

namespace {

enum Row { kNewer, kAddedFile, kChanged, kDefault, kBinary, kNumber, kIniEntry, kRows };

struct Sample {
  Sample() {
    install.File(folder / "a.txt", "deleted", kNone);
    folder.Write("a.txt", "newer");
    install.File(folder / "b.txt", kNone, "added");
    install.File(folder / "c.txt", "old", "longer");
    install.Value(key.Path(), "", kNone, Text("default"));
    install.Value(key.Path(), "Binary", TypedData{REG_BINARY, std::string(300, '\xAB')}, kNone);
    install.Value(key.Path(), "Number", TypedData{REG_DWORD, {"\1\1\0\0", 4}},
                  TypedData{REG_DWORD, "\xFF\xFF\xFF\xFF"});
    install.IniFile(folder / "d.ini", "[Options]\nColour=red\n", "[Options]\nColour=blue\n");
    archive = install.Pack();
  }

  const ScratchFolder folder;
  const ScratchKey key{HKEY_LOCAL_MACHINE, "Software\\Details"};
  RecordedInstall install;
  std::string archive;
};

// Shows the dialog, lets `work` use it, and returns the export's result. `work` must close the dialog.
DWORD WithDetails(const Analysed& analysed, const std::function<void(Window, ListView)>& work) {
  Async call([&] { return IRESTLIB_ShowDetailsDlg(nullptr, analysed.handle); });
  const Window dialog = WaitForWindow("Undo Details");
  work(dialog, ListView(dialog.Control(IDC_DETAILS_LIST).Get()));
  return call.Result();
}

Lines Cells(const ListView& list, int item, std::initializer_list<int> columns) {
  Lines cells;
  for (const int column : columns) cells.push_back(Cell(list, item, column));
  return cells;
}

Lines FileNames(const ListView& list) {
  Lines names;
  for (int item = kNewer; item <= kChanged; ++item)
    names.push_back(Cell(list, item, 3).substr(Cell(list, item, 3).size() - 5));
  return names;
}

void ClickHeader(const Window& dialog, int column) {
  NMLISTVIEW click{.hdr = {dialog.Control(IDC_DETAILS_LIST).Get(), IDC_DETAILS_LIST, LVN_COLUMNCLICK},
                   .iSubItem = column};
  dialog.Send(WM_NOTIFY, IDC_DETAILS_LIST, reinterpret_cast<LPARAM>(&click));
}

RECT PlaceOf(const Window& window) {
  RECT place;
  GetWindowRect(window.Get(), &place);
  return place;
}

}  // namespace

TEST_CASE_FIXTURE(Sample, "every record is listed with its old, new and current data, and explained") {
  const Analysed analysed(archive);
  const DWORD result = WithDetails(analysed, [&](Window dialog, ListView list) {
    CHECK(list.Count() == kRows);
    CHECK(Cells(list, kAddedFile, {0, 1, 2, 3, 4, 5, 8}) ==
          Lines{"File", "Added", "Delete", folder / "b.txt", "-", "-", "-"});
    CHECK(Cell(list, kChanged, 4) == "00002");
    CHECK(Cell(list, kChanged, 5).ends_with(", 3 bytes"));
    CHECK(Cell(list, kChanged, 7).ends_with(", 6 bytes"));
    CHECK(Cells(list, kDefault, {3, 10}) == Lines{InMachine(key / "(Default)"), "default"});
    CHECK(Cells(list, kBinary, {5, 7}) == Lines{"REG_BINARY, 300 bytes", "-"});
    CHECK(Cell(list, kBinary, 8) == ReplaceAll(std::string(252, 'x'), "x", "ab ") + "...");
    CHECK(Cells(list, kNumber, {8, 9}) == Lines{"257", "4294967295"});
    CHECK(Cells(list, kIniEntry, {3, 8, 9, 10}) == Lines{folder / "d.ini\\Options\\Colour", "red", "blue", "blue"});
    CHECK(dialog.Shows("a newer one has taken its place"));
    CHECK_FALSE(dialog.Control(IDC_DETAILS_LINKED).IsVisible());
    dialog.Screenshot("undo_details");

    const RECT before = PlaceOf(dialog);
    const RECT listBefore = PlaceOf(Window(list.Get()));
    const LONG buttonBefore = PlaceOf(dialog.Control(IDOK)).left;
    MoveWindow(dialog.Get(), before.left, before.top, before.right - before.left + 80, before.bottom - before.top + 40,
               TRUE);
    CHECK(PlaceOf(Window(list.Get())).bottom == listBefore.bottom + 40);
    CHECK(PlaceOf(dialog.Control(IDOK)).left == buttonBefore + 80);
    dialog.Close();
  });
  CHECK(result == IRESTLIB_DETAILS_DISMISSED);
  CHECK(IRESTLIB_ShowDetailsDlg(nullptr, nullptr) == IRESTLIB_DETAILS_BAD_HANDLE);
}

TEST_CASE_FIXTURE(Sample, "a tick goes to all selected items, and only OK keeps it") {
  const Analysed analysed(archive);
  for (const int button : {IDCANCEL, IDOK}) {
    const DWORD result = WithDetails(analysed, [&](Window dialog, ListView list) {
      CHECK_FALSE(list.IsTicked(kNewer));
      list.SetTicked(kNewer, true);
      ListView_SetItemState(list.Get(), kNewer, 0, LVIS_SELECTED);
      list.Select(kAddedFile);
      list.Select(kChanged);
      list.SetTicked(kChanged, false);
      CHECK_FALSE(list.IsTicked(kAddedFile));
      ClickHeader(dialog, 4);
      dialog.Press(button);
    });
    CHECK(result == IRESTLIB_DETAILS_ANSWERED);
    CHECK(analysed.Verdict(folder / "a.txt") == (button == IDOK ? "8 3 3544 1" : "8 3 3544 0"));
    CHECK(analysed.Verdict(folder / "b.txt") == (button == IDOK ? "4 1 3522 0" : "4 1 3522 1"));
  }
}

TEST_CASE_FIXTURE(Sample, "a header sorts within each kind, in turn up and down, except that the risky come first") {
  const Analysed analysed(archive);
  WithDetails(analysed, [&](Window dialog, ListView list) {
    ClickHeader(dialog, 4);
    CHECK(FileNames(list) == Lines{"b.txt", "a.txt", "c.txt"});
    ClickHeader(dialog, 4);
    CHECK(FileNames(list) == Lines{"c.txt", "a.txt", "b.txt"});
    for (int click = 0; click < 2; ++click) {
      ClickHeader(dialog, 0);
      CHECK(FileNames(list).front() == "a.txt");
    }
    CHECK(Cell(list, kIniEntry, 0) == "INI entry");
    dialog.Close();
  });
}

TEST_CASE_FIXTURE(Sample, "a list without check boxes leaves the selection alone") {
  const Analysed analysed(archive, IRESTLIB_FLAG_NOCHECKBOXES);
  WithDetails(analysed, [&](Window dialog, ListView) { dialog.Press(IDOK); });
  CHECK(analysed.Verdict(folder / "b.txt") == "4 1 3522 1");
}

TEST_CASE("what appeared or changed since starts unticked and explained, and a tick has it undone") {
  const ScratchFolder folder;
  const ScratchKey key(HKEY_LOCAL_MACHINE, "Software\\Since");
  RecordedInstall install;
  install.Folder(kAdded, folder / "App");
  install.File(folder / "App\\app.exe", kNone, "program");
  install.File(folder / "App\\readme.txt", kNone, "read me");
  install.File(folder / "shared.dll", "old", "new");
  install.Value(key.Path(), "Colour", kNone, Text("blue"));
  const std::string archive = install.Pack();
  folder.Write("App\\letter.doc", "Dear mother");
  SetYear(folder.Write("App\\readme.txt", "my notes"), 1999);
  SetYear(folder.Write("shared.dll", "patched"), 1999);
  WriteRegString(HKEY_LOCAL_MACHINE, key.Path(), "Colour", "red");
  const struct {
    std::string name;
    const char* explanation;
  } sinceRows[] = {
      {folder / "App\\letter.doc", "may be your own work"},
      {folder / "App\\readme.txt", "it has been changed since"},
      {folder / "shared.dll", "it has been changed again since"},
      {InMachine(key / "Colour"), "it has been changed since"},
  };

  Analysed analysed(archive);
  WithDetails(analysed, [&](Window dialog, ListView list) {
    const auto rowOf = [&](const std::string& name) {
      for (int item = 0; item < list.Count(); ++item) {
        if (Cell(list, item, 3) == name) return item;
      }
      FAIL("no row for ", name);
      return -1;
    };
    CHECK(list.IsTicked(rowOf(folder / "App\\app.exe")));
    for (const auto& row : sinceRows) {
      const int item = rowOf(row.name);
      CHECK_MESSAGE(!list.IsTicked(item), row.name);
      for (int other = list.NextSelected(); other >= 0; other = list.NextSelected(other))
        ListView_SetItemState(list.Get(), other, 0, LVIS_SELECTED);
      list.Select(item);
      CHECK_MESSAGE(dialog.Shows(row.explanation), row.name);
    }
    // The user keeps the notes and the setting, and lets the letter go with the program.
    const int letter = rowOf(folder / "App\\letter.doc");
    ListView_SetItemState(list.Get(), rowOf(InMachine(key / "Colour")), 0, LVIS_SELECTED);
    list.Select(letter);
    SetFocus(list.Get());
    Window(list.Get()).Send(WM_KEYDOWN, VK_SPACE);
    CHECK(list.IsTicked(letter));
    dialog.Screenshot("undo_details_since");
    dialog.Press(IDOK);
  });
  analysed.Undo();
  CHECK_FALSE(PathExists(folder / "App\\letter.doc"));
  CHECK_FALSE(PathExists(folder / "App\\app.exe"));
  CHECK(folder.Read("App\\readme.txt") == "my notes");
  CHECK(folder.Read("shared.dll") == "patched");
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, key.Path(), "Colour") == "red");
}
