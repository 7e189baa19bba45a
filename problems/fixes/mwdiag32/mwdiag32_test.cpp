// The Diagnosis window over the sample problems, worked as a user would.
#include "problems/fixes/mwdiag32/mwdiag32.h"

#include <commdlg.h>
#include <dlgs.h>

#include "problems/fixes/mwdiag32/resource.h"
#include "standins/mwprbmgr/samples/sample_problems.h"
#include "support/file.h"
#include "support/system.h"
#include "support/text.h"

using namespace mw::test;

namespace {

constexpr char kTitle[] = "Mendwell Diagnosis";
constexpr char kReportPath[] = "C:\\Work\\my report.txt";

HMODULE SampleLibrary() { return LoadLibraryA(FixturePath("sampleprb.dll").c_str()); }

std::string Setting(const char* section, const char* key) { return mw::ReadIniString("MENDWELL.INI", section, key); }

DiagnosisRequest RequestFor(int problemId, const std::string& parameter = kSampleConfig) {
  auto* problem = new ProblemElem(nullptr, problemId, nullptr);
  problem->AddParameter(parameter.c_str());
  return {.choiceModule = SampleLibrary(),
          .choiceSectionStringId = IDS_SAMPLE_STATUS,
          .problemLibrary = SampleLibrary(),
          .problem = problem};
}

// An open Diagnosis window, which runs on a thread of its own.
class Diagnosis {
 public:
  explicit Diagnosis(DiagnosisRequest request) : request_(request) { Settle(); }
  ~Diagnosis() { window.Close(); }

  int Result() { return call_.Result(); }
  Window List() const { return window.Control(IDC_SOLUTIONS).Controls().at(0); }
  bool CanPress(int id) const { return window.Control(id).IsEnabled(); }

  void ClickLine(int line) const {
    int y = 1;
    for (int above = 0; above < line; ++above) y += List().Send(LB_GETITEMHEIGHT, above);
    List().Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, y));
  }

  // Waits until the window has handled what was posted to it, by posting a change that can be seen.
  void Settle() const {
    PostMessageA(window.Control(IDC_CLOSE).Get(), BM_SETSTATE, TRUE, 0);
    REQUIRE(WaitUntil([&] { return window.Control(IDC_CLOSE).Send(BM_GETSTATE) & BST_PUSHED; }));
    window.Control(IDC_CLOSE).Send(BM_SETSTATE, FALSE);
  }

 private:
  DiagnosisRequest request_;
  Async<std::function<int()>> call_{[this] { return ksShowDialogBox(&request_); }};

 public:
  const Window window = WaitForWindow(kTitle);
};

BOOL WINAPI ChooseReportFile(OPENFILENAMEA* dialog) { return mw::CopyText(dialog->lpstrFile, MAX_PATH, kReportPath); }

}  // namespace

TEST_CASE("the buttons follow the selection, Enter is AutoFix only while that is enabled, and the choice is kept") {
  constexpr int kAdviceLine = 2;
  constexpr int kManualLine = 5;
  const SampleProblems samples({SAMPLE_BROKEN_LINES});
  WritePrivateProfileStringA("Setup", "Coords", "40 30", "MENDWELL.INI");
  Diagnosis diagnosis(RequestFor(SAMPLE_BROKEN_LINES));
  CHECK(diagnosis.window.Shows("The file C:\\Samples\\SAMPLE.CFG has broken lines."));
  CHECK(diagnosis.CanPress(IDC_AUTOFIX));
  diagnosis.window.Screenshot("diagnosis");
  RECT area;
  GetWindowRect(diagnosis.window.Get(), &area);
  CHECK(std::pair(area.left, area.top) == std::pair(40L, 30L));
  SetWindowPos(diagnosis.window.Get(), nullptr, 60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

  diagnosis.ClickLine(kAdviceLine);
  CHECK(diagnosis.CanPress(IDC_AUTOFIX) + diagnosis.CanPress(IDC_MANUAL_FIX) == 0);
  diagnosis.ClickLine(kManualLine);
  CHECK(!diagnosis.CanPress(IDC_AUTOFIX));
  diagnosis.window.Send(WM_COMMAND, IDOK);
  CHECK(Setting("option", "auto") == "");

  diagnosis.window.Press("Manual Fix");
  CHECK(diagnosis.Result() == 1);
  CHECK(ReadTestFile(kSampleConfig) == "first\r\nmiddle\r\nlast\r\n");
  CHECK(Setting("option", "auto") == "0");
  CHECK(Setting("Checking the samples", "09001") == "00020");
  CHECK(Setting("Setup", "Coords") == "60 50");
}

TEST_CASE("a damaged saved position leaves the window where it is without one") {
  const SampleProblems samples({SAMPLE_BROKEN_LINES});
  const auto placeWith = [](const char* saved) {
    WritePrivateProfileStringA("Setup", "Coords", saved, "MENDWELL.INI");
    const Diagnosis diagnosis(RequestFor(SAMPLE_BROKEN_LINES));
    RECT area;
    GetWindowRect(diagnosis.window.Get(), &area);
    return std::pair(area.left, area.top);
  };
  const auto centred = placeWith(nullptr);
  REQUIRE(centred != std::pair(0L, 0L));
  for (const std::string saved : {"junk", "40", " 40,30"}) {
    CAPTURE(saved);
    CHECK(placeWith(saved.c_str()) == centred);
  }
}

TEST_CASE("a saved position where the window could not be taken by its caption is not used") {
  const SampleProblems samples({SAMPLE_BROKEN_LINES});
  const auto placeWith = [](const std::string& saved) {
    WritePrivateProfileStringA("Setup", "Coords", saved.c_str(), "MENDWELL.INI");
    const Diagnosis diagnosis(RequestFor(SAMPLE_BROKEN_LINES));
    RECT area;
    GetWindowRect(diagnosis.window.Get(), &area);
    return std::pair(area.left, area.top);
  };
  const auto centred = placeWith("");
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  const int grip = GetSystemMetrics(SM_CXVSCROLL);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  const struct {
    long x, y;
    bool kept;
  } cases[] = {
      {5000, 5000, false},
      {desktop.right, 30, false},
      {30, desktop.bottom, false},
      {desktop.right - grip, 30, false},
      {30, desktop.bottom - caption, false},
      {-400, -300, false},
      {-grip - 1, 30, false},
      {30, -caption - 1, false},
      {2147483647, 2147483647, false},
      {-2147483647 - 1, 0, false},
      {desktop.right - grip - 20, 30, true},
      {30, desktop.bottom - caption - 20, true},
      {-grip / 2, 30, true},
      {40, 30, true},
  };
  for (const auto& place : cases) {
    const std::string saved = mw::Format("%ld %ld", place.x, place.y);
    CAPTURE(saved);
    CHECK(placeWith(saved) == (place.kept ? std::pair(place.x, place.y) : centred));
  }
  CHECK(placeWith("99999999999 99999999999") == centred);
}

TEST_CASE("Enter fixes, and closing meanwhile waits for the fix") {
  const SampleProblems samples({SAMPLE_BROKEN_LINES});
  Diagnosis diagnosis(RequestFor(SAMPLE_BROKEN_LINES));
  WriteTestFile(kSampleHold, "");
  PostMessageA(diagnosis.List().Get(), WM_KEYDOWN, VK_RETURN, 0);
  CHECK(WaitUntil([] { return mw::PathExists(kSampleHolding); }));
  diagnosis.window.Send(WM_CLOSE);
  CHECK(diagnosis.window.Exists());
  mw::RemoveFile(kSampleHold);
  CHECK(diagnosis.Result() == 1);
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);
  CHECK(Setting("option", "auto") == "1");
}

TEST_CASE("a failed fix keeps the window open, a second request is refused, and the problem can be ignored") {
  const SampleProblems samples({SAMPLE_STUBBORN});
  {
    Diagnosis diagnosis(RequestFor(SAMPLE_STUBBORN));
    diagnosis.window.Send(WM_COMMAND, IDC_MANUAL_FIX);
    diagnosis.Settle();
    CHECK((diagnosis.window.Control(IDC_MANUAL_FIX).Send(BM_GETSTATE) & BST_FOCUS) != 0);

    ExpectBoxes boxes;
    DiagnosisRequest second = {};
    CHECK(ksShowDialogBox(&second) == 0);
    CHECK(boxes.Next().text.starts_with("Mendwell Sentrix has already detected another problem"));

    diagnosis.window.Press("Ignore in Future...");
    const Window question = WaitForWindow("Ignore Problem");
    CHECK(question.Shows("A device does not answer."));
    question.Screenshot("diagnosis-ignore");
    question.Press("OK To Ignore");
    CHECK(diagnosis.Result() == 1);
  }
  CHECK(samples.IgnoreEntries().size() == 1);
  CHECK(!Diagnosis(RequestFor(SAMPLE_STUBBORN)).CanPress(IDC_IGNORE));
}

TEST_CASE("the report has each solution once and loses no character, and a failed write is reported") {
  const std::string word = std::string(78, 'a') + "bc";
  Diagnosis diagnosis(RequestFor(SAMPLE_BROKEN_LINES, word));
  ExpectBoxes boxes({IDNO, IDOK});
  diagnosis.window.Press("Report...");
  const Window saveDialog = WaitForWindow("Enter File Name");
  saveDialog.Control(cmb13).SetText("C:\\Work\\my report");
  saveDialog.Press(IDOK);
  CHECK(boxes.Next().text.starts_with("The report was saved"));
  const std::string cut = "  " + std::string(78, 'a') + "\n  bc";
  CHECK(mw::ReplaceAll(ReadTestFile(kReportPath), "\r\n", "\n") ==
        std::string(78, '*') + "\n\nProblem:\n  The file\n" + cut + " has broken lines.\n" +
            "  A setup program has damaged lines that are still needed.\n"
            "\nSolution 1:\n  Click Fix to mend the lines.\n"
            "\nSolution 2:\n  Open\n" +
            cut + " in an editor.\n  Correct the lines by hand.\n" +
            "  The lines are left over from a program that has been removed.\n"
            "\nSolution 1:\n  Click Manual Fix to remove the lines.\n");

  CHECK(WaitUntil([&] { return diagnosis.window.IsEnabled(); }));
  diagnosis.Settle();
  const ImportPatch choice("GetSaveFileNameA", ChooseReportFile);
  const FailingWrite failing(1);
  diagnosis.window.Send(WM_COMMAND, IDC_REPORT);
  const Box failure = boxes.Next();
  CHECK(failure.title == kReportPath);
  CHECK(failure.text == "Mendwell Sentrix was unable to save the problem's description to a file.");
}

TEST_CASE("a problem that the manager refuses leaves an empty window, and the agent is told") {
  CHECK(ksShowDialogBox(nullptr) == 0);
  DiagnosisRequest request = RequestFor(1);
  request.agentFlag = 1;
  Diagnosis diagnosis(request);
  CHECK((GetWindowLongA(diagnosis.window.Get(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
  CHECK(diagnosis.window.Control(IDC_SOLUTIONS).Controls().empty());
  diagnosis.window.Press("Close");
  CHECK(diagnosis.Result() == 0);
}

TEST_CASE("names, titles and parameters are looked up") {
  char text[kProblemNameSize];
  CHECK((ksGetAppName(text) == 1 && text == std::string("Mendwell")));
  CHECK(ksDiagnosisDlgClassName(text, 7) == std::string("MWDiag"));
  CHECK(ksGetProblemName(SampleLibrary(), SAMPLE_MISSING_FILE, text, "A.TXT", nullptr) == 1);
  CHECK(text == std::string("The file A.TXT is missing."));
  CHECK(RetrieveResourceString(FixturePath("sampleprb.dll").c_str(), SAMPLE_JUNK_FILE, text) == 1);
  CHECK(lstrlenA(text) == 127);

  ExpectBoxes boxes;
  CHECK(ksGetProblemName(SampleLibrary(), 1, text, nullptr, nullptr) == 0);
  CHECK(boxes.Next().title == "Mendwell - Error (5003)");

  ParamLookupTable table;
  REQUIRE((table.Add("Drive", "C") && table.Add("File", "A.TXT")));
  CHECK(ksLookupParamValue(&table, "FILE") == std::string("A.TXT"));
  CHECK(!ksLookupParamValue(&table, "C"));
}
