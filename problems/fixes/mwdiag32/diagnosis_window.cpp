// Shows a problem with its solutions, and carries out the window's commands.
#include "problems/fixes/mwdiag32/diagnosis_window.h"

#include <cstdio>
#include <cstdlib>

#include "interfaces/mwcore32.h"
#include "interfaces/mwutil32.h"
#include "problems/fixes/mwdiag32/diagnosis_report.h"
#include "problems/fixes/mwdiag32/ignore_dialog.h"
#include "problems/fixes/mwdiag32/texts.h"
#include "problems/model/asking.h"
#include "support/path.h"
#include "support/suite.h"
#include "support/text.h"
#include "support/window.h"

namespace {

// The window has no controls yet while it is being created.
constexpr UINT kLateStartMessage = WM_USER + 100;
constexpr int kAgentOnTop = 1;
constexpr char kPositionSection[] = "Setup";
constexpr char kPositionKey[] = "Coords";

mw::Font CreateAutoFixFont() {
  constexpr int kPoints = 12;
  constexpr int kPointsPerInch = 72;
  const mw::WindowDc screen(nullptr);
  const LOGFONTA font = {.lfHeight = -MulDiv(kPoints, GetDeviceCaps(screen.Get(), LOGPIXELSY), kPointsPerInch),
                         .lfWeight = IsDoubleByteSystem() ? FW_NORMAL : FW_BOLD,
                         .lfItalic = TRUE,
                         .lfCharSet = DEFAULT_CHARSET,
                         .lfFaceName = "Arial"};
  return mw::Font(CreateFontIndirectA(&font));
}

// Without a saved position, with a damaged one, or with one where the window could not be reached (as a larger screen
// leaves it), the template centres the window in the work area.
void RestorePosition(HWND window) {
  char saved[16];
  if (ReadSetting(kPositionSection, kPositionKey, "", saved, sizeof saved) == 0) return;
  char* end = nullptr;
  const long x = std::strtol(saved, &end, 10);
  if (end == saved) return;
  const char* rest = end;
  const long y = std::strtol(rest, &end, 10);
  if (end == rest) return;
  const POINT place = {x, y};
  if (!mw::CanTakeHoldAt(place)) return;
  SetWindowPos(window, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SavePosition(HWND window) {
  RECT area;
  if (IsIconic(window) || !GetWindowRect(window, &area)) return;
  WriteSetting(kPositionSection, kPositionKey, mw::Format("%ld %ld", area.left, area.top).c_str());
}

// Makes the request's problem the only one of the manager, which owns it. Null when it is refused.
MwProblem* EnterProblem(DiagnosisRequest& request) {
  if (!request.problem) return nullptr;
  mw::Released<MwProblem> problem(CreateMwProblem());
  MwProblemList* problems = AskPart(CreateProblemMgr(), &MwProblemMgr::GetProblemList);
  if (!problem || !problems) return nullptr;
  problems->ReleaseAll();
  int id = 0;
  return problem->InitFromRequest(&request, &id) && problems->Add(problem.get()) ? problem.release() : nullptr;
}

}  // namespace

void DiagnosisWindow::Run(HWND owner) {
  const WNDCLASSA windowClass = {.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                                 .lpfnWndProc = Procedure,
                                 .cbWndExtra = DLGWINDOWEXTRA,
                                 .hInstance = mw::ThisModule(),
                                 .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                                 .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                                 .lpszClassName = DIAGNOSIS_CLASS};
  if (!RegisterClassA(&windowClass)) {
    const std::string text = mw::Format(mw::LoadText(IDS_REGISTER_FAILED).c_str(), DIAGNOSIS_CLASS);
    MessageBoxA(owner, text.c_str(), AppName().c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  RunModalDialog(mw::ThisModule(), MAKEINTRESOURCEA(IDD_DIAGNOSIS), owner, nullptr,
                 reinterpret_cast<LPARAM>(&request_));
  // NT would keep the class after the DLL is unloaded.
  UnregisterClassA(DIAGNOSIS_CLASS, mw::ThisModule());
}

LRESULT CALLBACK DiagnosisWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return mw::Guarded(0, [&] { return current_->OnMessage(window, message, wParam, lParam); });
}

void WINAPI DiagnosisWindow::OnListNotice(HWND window, int code) {
  if (code == LBN_SELCHANGE) current_->UpdateButtons();
  if (code == LBN_DBLCLK && IsWindowEnabled(current_->Item(IDC_AUTOFIX))) {
    PostMessageA(window, WM_COMMAND, IDC_AUTOFIX, 0);
  }
}

LRESULT DiagnosisWindow::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      window_ = window;
      OnCreate();
      return 0;
    case kLateStartMessage:
      ShowProblem();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefDlgProcA(window, message, wParam, lParam);
  }
}

void DiagnosisWindow::OnCreate() {
  SetWindowLongA(window_, DWL_USER, reinterpret_cast<LONG>(&request_));
  SetWindowTextA(window_, DiagnosisTitle().c_str());
  autoFixFont_ = CreateAutoFixFont();
  EnableMenuItem(GetSystemMenu(window_, FALSE), SC_MAXIMIZE, MF_GRAYED);
  RestorePosition(window_);
  if (request_.agentFlag == kAgentOnTop) {
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  PostMessageA(window_, kLateStartMessage, 0, 0);
}

void DiagnosisWindow::OnCommand(int id) {
  if (id == IDC_CLOSE || id == IDCANCEL) {
    PostMessageA(window_, WM_CLOSE, 0, 0);
    return;
  }
  // Enter stands for AutoFix, and so does nothing while that is disabled.
  const int button = id == IDOK ? IDC_AUTOFIX : id;
  if (inCommand_ || closing_ || !solutions_ || !IsWindowEnabled(Item(button))) return;
  inCommand_ = true;
  mw::Guarded([&] {
    if (button == IDC_AUTOFIX || button == IDC_MANUAL_FIX) Fix(button);
    if (button == IDC_REPORT) SaveDiagnosisReport(window_, *solutions_);
    if (button == IDC_IGNORE && AskToIgnore(window_, *solutions_)) {
      EnableWindow(Item(IDC_IGNORE), FALSE);
      closing_ = true;
    }
  });
  inCommand_ = false;
  if (closing_) PostMessageA(window_, WM_CLOSE, 0, 0);
}

void DiagnosisWindow::OnClose() {
  closing_ = true;
  if (inCommand_) return;
  SavePosition(window_);
  solutions_.reset();
  DestroyWindow(window_);
}

void DiagnosisWindow::ShowProblem() {
  MwProblem* problem = EnterProblem(request_);
  if (problem) solutions_.reset(CreateMwSolutionListBox());
  if (!solutions_ || !solutions_->Attach(Item(IDC_SOLUTIONS), kListAllSolutions, problem, nullptr, OnListNotice)) {
    solutions_.reset();
    Focus(Item(IDC_CLOSE));
    return;
  }
  SendMessageA(Item(IDC_AUTOFIX), WM_SETFONT, reinterpret_cast<WPARAM>(autoFixFont_.Get()), TRUE);
  SetWindowTextA(Item(IDC_DESCRIPTION), AskText(*solutions_, &MwSolutionListBox::GetDescription).value_or("").c_str());
  EnableWindow(Item(IDC_IGNORE), !solutions_->IsIgnored());
  EnableWindow(Item(IDC_REPORT), TRUE);
  solutions_->Fill();
  UpdateButtons();
  Focus(GetWindow(Item(IDC_SOLUTIONS), GW_CHILD));
}

void DiagnosisWindow::UpdateButtons() const {
  const bool blocked = CreateProblemMgr()->AreFixesBlocked();
  const bool canFix = !blocked && solutions_->HasFix();
  if (blocked) SendMessageA(Item(IDC_AUTOFIX), BM_SETSTATE, FALSE, 0);
  EnableWindow(Item(IDC_MANUAL_FIX), canFix);
  EnableWindow(Item(IDC_AUTOFIX), canFix && solutions_->IsAutoFixAllowed());
  InvalidateRect(Item(IDC_AUTOFIX), nullptr, TRUE);
}

void DiagnosisWindow::Fix(int buttonId) {
  const bool automatic = buttonId == IDC_AUTOFIX;
  const std::string settings = mw::JoinPath(mw::WindowsFolder(), mw::kSuiteIniFile);
  WritePrivateProfileStringA("option", "auto", automatic ? "1" : "0", settings.c_str());

  // The selection stays as it is meanwhile, because the choice is read from it afterwards.
  EnableWindow(Item(IDC_SOLUTIONS), FALSE);
  Focus(Item(buttonId));
  const bool fixed = solutions_->Fix(automatic, 0, nullptr, nullptr);
  EnableWindow(Item(IDC_SOLUTIONS), TRUE);
  if (fixed) {
    closing_ = true;
    RecordChoice();
  } else {
    Focus(Item(buttonId));
  }
}

void DiagnosisWindow::RecordChoice() {
  MwProblemCause* cause = AskPart(solutions_.get(), &MwSolutionListBox::GetSelectedCause);
  int causeId = 0;
  int problemId = 0;
  if (!cause || !cause->GetId(&causeId) || !solutions_->GetProblemId(&problemId)) return;
  char* section = LoadResourceText(request_.choiceModule, request_.choiceSectionStringId);
  mw::CopyText(request_.choiceSection, mw::TextOf(section));
  FreeResourceText(section);
  if (!request_.choiceSection[0]) return;
  WriteSetting(request_.choiceSection, mw::Format("%5.5d", problemId).c_str(), mw::Format("%5.5d", causeId).c_str());
}

// Unlike SetFocus, this also moves the default button's frame.
void DiagnosisWindow::Focus(HWND control) const {
  SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}
