// The analysis with the database of shared files. The engine keeps that database for the life of the process, so this
// is one story.
#include "interfaces/dlundeng.h"
#include "interfaces/velmor.h"
#include "support/file.h"
#include "support/path.h"
#include "support/suite.h"
#include "undo/engine/restore_tests/details_list.h"
#include "undo/engine/restore_tests/recorded_install.h"

using namespace mw;
using namespace mw::test;
using namespace undo::test;

namespace {

constexpr char kSettingsKey[] = R"(Software\Dynalith Inc\Clearaway)";
constexpr char kLibrary[] = "\\shared_library.dll";
constexpr char kUser[] = "\\library_user.exe";

DWORD AnalyzeWithDatabase(const std::string& archive) { return Analysed(archive, IRESTLIB_FLAG_FILEDATABASE).result; }

void LeaveOut(const std::string& folders) {
  WriteTestFile("C:\\Work\\skip.txt", folders);
  WriteRegString(HKEY_CURRENT_USER, kSettingsKey, "ExceptionDataBasePath", "C:\\Work\\skip.txt");
}

}  // namespace

TEST_CASE("a file that another program imports is risky to undo, once the user has had the database made") {
  const std::string program = ReadTestFile(FixturePath("library_user.exe"));
  const std::string shared = "C:\\Apps\\Shared";
  RecordedInstall install;
  install.Folder(kAdded, shared);
  install.File(shared + kLibrary, kNone, "library");
  _putenv(("PATH=" + shared).c_str());
  WriteTestFile(std::string("C:\\Apps\\Other") + kUser, program);
  for (const std::string folder : {"Own", "_ISTMP0.DIR", "Unscanned"}) {
    install.File("C:\\Apps\\" + folder + kLibrary, kNone, "library");
    WriteTestFile("C:\\Apps\\" + folder + kUser, program);
  }
  install.File(std::string("C:\\Apps\\Own") + kUser, kNone, program);
  install.File(std::string("C:\\Apps\\Elsewhere") + kLibrary, kNone, "library");
  WriteTestFile("C:\\Apps\\cut.exe", program.substr(0, 500));
  const std::string archive = install.Pack();
  CHECK_MESSAGE(AnalyzeWithDatabase(archive) == IRESTLIB_OK, "without the uninstall product nothing is asked");

  WriteRegString(HKEY_LOCAL_MACHINE, mw::kInstalledKey, velmor::kProductValue, "C:\\Mendwell");
  // A drive that maps the folder of this machine, as Z: maps the host's root, holds drive C once more.
  REQUIRE(OnHost(R"(ln -s "$PREFIX" "$PREFIX/dosdevices/y:")").code == 0);
  {
    INFO("the user declines, and then stops the scan");
    ExpectBoxes boxes({IDNO, IDOK, kLeaveOpen, IDOK});
    CHECK(AnalyzeWithDatabase(archive) == IRESTLIB_ERR_FAILED);
    Async call([&] { return AnalyzeWithDatabase(archive); });
    WaitUntil([&] { return boxes.Seen().size() == 3; });
    // Stop is pressed behind the question, because the scan could be over before a later click.
    const Window question = WaitForWindow("Shared Files");
    Window(GetWindow(question.Get(), GW_OWNER)).Send(WM_COMMAND, IDC_DATABASE_STOP);
    question.Press(IDYES);
    CHECK(call.Result() == IRESTLIB_ERR_FAILED);
    CHECK_FALSE(PathExists("C:\\Mendwell\\Files.dtb"));
  }

  // Should drive Y be walked, that walk ends soon.
  LeaveOut("C:\\windows\nC:\\Tests\nC:\\Mendwell\nC:\\Apps\\Unscanned\nY:\\dosdevices\nY:\\drive_c\\windows\n");
  ExpectBoxes boxes({IDYES});
  {
    const Analysed analysed(archive, IRESTLIB_FLAG_FILEDATABASE);
    CHECK(analysed.Verdict(shared + kLibrary) == "4 3 3520 0");
    CHECK(analysed.Verdict(shared) == "4 3 3500 0");
    for (const std::string folder : {"Own", "_ISTMP0.DIR", "Unscanned", "Elsewhere"}) {
      CHECK_MESSAGE(analysed.Verdict("C:\\Apps\\" + folder + kLibrary) == "4 1 3522 1", folder);
    }

    Async call([&] { return IRESTLIB_ShowDetailsDlg(nullptr, analysed.handle); });
    const Window details = WaitForWindow("Undo Details");
    const ListView list(details.Control(IDC_DETAILS_LIST).Get());
    ListView_SetItemState(list.Get(), 0, 0, LVIS_SELECTED);
    for (int item = 0; item < list.Count(); ++item) {
      if (Cell(list, item, 3) == shared + kLibrary) list.Select(item);
    }
    details.Screenshot("undo_details_shared");
    details.Press(IDC_DETAILS_LINKED);
    const Window linked = WaitForWindow("Programs That Use");
    CHECK(WaitUntil([&] { return linked.Shows("Finished."); }));
    const ListView users(linked.Control(IDC_LINKED_LIST).Get());
    CHECK(users.Count() == 1);
    CHECK(Cell(users, 0, 0) == std::string("C:\\Apps\\Other") + kUser);
    linked.Screenshot("undo_linked");
    linked.Press(IDC_LINKED_CLOSE);
    linked.WaitUntilGone();
    details.Press(IDCANCEL);
  }
  {
    INFO("a scripted undo asks the database too");
    const Outcome refused = Run("\"" + SuitePath("mwundo.exe") + "\" /unattended \"" + archive + "\"");
    CHECK(refused.code == 3);
    CHECK_MESSAGE(refused.output.find(shared + kLibrary + " will be left as it is") != std::string::npos,
                  refused.output);
    CHECK(IsFile(shared + kLibrary));
  }

  // The query reads the database in the product's folder, whatever the setting for the one that the dialog makes.
  WriteRegString(HKEY_CURRENT_USER, kSettingsKey, "FileDataBasePath", "C:\\Work\\elsewhere.dtb");
  CHECK(Analysed(archive, IRESTLIB_FLAG_FILEDATABASE).Verdict(shared + kLibrary) == "4 3 3520 0");

  WriteRegString(HKEY_LOCAL_MACHINE, JoinPath(kSettingsKey, "InstallationMonitor\\NotUsedBy"), "shared_library", "");
  CHECK(Analysed(archive, IRESTLIB_FLAG_FILEDATABASE).Verdict(shared + kLibrary) == "4 1 3522 1");
  CHECK(boxes.Seen().size() == 1);
}
