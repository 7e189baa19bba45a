// mwundo.exe, from the command line and through its windows.
#include "interfaces/dlundeng.h"
#include "interfaces/velmor.h"
#include "standins/mwundo/resource.h"
#include "support/file.h"
#include "support/list_view.h"
#include "support/suite.h"
#include "undo/engine/restore_tests/recorded_install.h"

using namespace mw;
using namespace mw::test;
using namespace undo::test;

namespace {

struct Installed {
  Installed() {
    install.Folder(kAdded, folder / "App");
    install.File(folder / "App\\app.exe", kNone, "program");
    install.File(folder / "shared.dll", "old", "new");
    install.IniFile(folder / "app.ini", "[a]\nx=1\n", "[a]\nx=2\n");
    archive = install.Pack();
  }

  Outcome Undo(const std::string& switches) const { return Run("mwundo.exe " + switches + " \"" + archive + "\""); }

  const ScratchFolder folder;
  RecordedInstall install;
  std::string archive;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void WaitForText(const Window& window, const std::string& text) {
  REQUIRE_MESSAGE(WaitUntil([&] { return window.Shows(text); }), window.AllText());
}

}  // namespace

TEST_CASE_FIXTURE(Installed, "/list prints the changes, and a mistyped switch undoes nothing") {
  CHECK_FALSE(Has(Undo("/list").output, "could not be recognised"));
  // Without its database, the uninstall product cannot tell which files are shared, and nobody is there to have it
  // made.
  const ScratchKey installed(HKEY_LOCAL_MACHINE, mw::kInstalledKey);
  WriteRegString(HKEY_LOCAL_MACHINE, installed.Path(), velmor::kProductValue, "C:\\Mendwell");
  const Outcome listed = Undo("/list");
  CHECK(listed.code == 0);
  CHECK(listed.output.starts_with("Sample 2.0"));
  CHECK(Has(listed.output, "Changed         File            " + folder / "shared.dll"));
  CHECK(Has(listed.output, "Files that other programs use could not be recognised"));
  CHECK(Undo("/unattended /forse").code == 2);
  CHECK(folder.Read("shared.dll") == "new");
}

TEST_CASE_FIXTURE(Installed, "/unattended wants /force for what has changed or appeared since, which it then undoes") {
  folder.Write("shared.dll", "patched");
  folder.Write("App\\letter.doc", "Dear mother");
  const Outcome refused = Undo("/unattended");
  CHECK(refused.code == 3);
  CHECK(Has(refused.output, folder / "shared.dll will be set back"));
  CHECK(Has(refused.output, folder / "App\\letter.doc will be deleted"));
  CHECK(IsFile(folder / "App\\app.exe"));

  const Outcome forced = Undo("/unattended /force");
  CHECK(forced.code == 0);
  CHECK(Has(forced.output, "INI sections and entries undone: 1"));
  CHECK(folder.Read("shared.dll") == "old");
  CHECK_FALSE(PathExists(folder / "App"));
}

TEST_CASE_FIXTURE(Installed, "a failed step is named and is not called done, and a restart is asked for") {
  const File library = File::OpenForReading(folder / "shared.dll");
  const File ini = File::OpenForReading(folder / "app.ini");
  const Outcome outcome = Undo("/unattended");
  CHECK(outcome.code == 1);
  CHECK(Has(outcome.output, "Steps that failed: 1\n  " + folder / "app.ini\n"));
  CHECK_FALSE(Has(outcome.output, "INI sections and entries undone"));
  CHECK(Has(outcome.output, "Restart Windows"));
}

TEST_CASE_FIXTURE(Installed, "an archive whose commit was killed between its renames is listed") {
  // Windows 9x swaps an archive by renames, and a kill may leave its path empty with the archive whole beside it.
  const std::string path = SuitePath("Undo\\VSRV002.bta");
  WriteTestFile(EarlierPath(path), ReadTestFile(archive));
  WriteTestFile(ReplacementPath(path), "part of a new one");

  const RunningProgram program("mwundo.exe");
  const Window list = WaitForWindow("Mendwell Undo");
  CHECK(ListView(list.Control(IDC_ARCHIVES).Get()).Count() == 1);
  list.Press("Close");
  CHECK(program.Finish().code == 0);
  CHECK(ReadTestFile(path) == ReadTestFile(archive));
  CHECK(ListFolder(SuitePath("Undo"), "~mw*").empty());
  RemoveFile(path);
}

TEST_CASE_FIXTURE(Installed,
                  "the user picks an archive, and its undo keeps a document saved since unless it is ticked") {
  WriteTestFile(SuitePath("Undo\\VSRV000.bta"), "not an archive");
  SetYear(SuitePath("Undo\\VSRV000.bta"), kYearBefore);
  WriteTestFile(SuitePath("Undo\\VSRV001.bta"), ReadTestFile(archive));
  folder.Write("App\\letter.doc", "Dear mother");
  const ScratchKey installed(HKEY_LOCAL_MACHINE, mw::kInstalledKey);
  WriteRegString(HKEY_LOCAL_MACHINE, installed.Path(), velmor::kProductValue, "C:\\Mendwell");
  // No to making the database of shared files, its notice, and no to losing the document once it is ticked.
  ExpectBoxes boxes({IDNO, IDOK, IDNO});

  const RunningProgram program("mwundo.exe");
  const Window list = WaitForWindow("Mendwell Undo");
  CHECK(ListView(list.Control(IDC_ARCHIVES).Get()).Count() == 2);
  list.Screenshot("mwundo_archives");
  list.Press(IDOK);
  const Window dialog = WaitForWindow("Undo an Installation");
  WaitForText(dialog, "letter.doc will be left as it is");
  dialog.Screenshot("mwundo_analysis");
  // shared.dll, App, app.exe, letter.doc
  const auto toggleLetter = [&] {
    dialog.Press(IDC_DETAILS);
    const Window details = WaitForWindow("Undo Details");
    for (const WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_SPACE})
      details.Control(IDC_DETAILS_LIST).Send(WM_KEYDOWN, key);
    details.Press(IDOK);
    details.WaitUntilGone();
  };
  toggleLetter();
  WaitForText(dialog, "letter.doc will be deleted");
  dialog.Press(IDC_UNDO);
  WaitUntil([&] { return boxes.Seen().size() == 3 && dialog.IsEnabled(); });
  CHECK(IsFile(folder / "App\\app.exe"));

  toggleLetter();
  WaitForText(dialog, "letter.doc will be left as it is");
  dialog.Press(IDC_UNDO);
  WaitForText(dialog, "Files deleted: 1");
  dialog.Screenshot("mwundo_outcome");
  CHECK(folder.Read("App\\letter.doc") == "Dear mother");
  CHECK(folder.Read("shared.dll") == "old");
  dialog.Press("Close");
  dialog.WaitUntilGone();
  list.Press("Close");
  CHECK(program.Finish().code == 0);
}
