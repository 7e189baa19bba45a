#include "diagnostics/mwavtest/test_dialog.h"

#include <commctrl.h>
#include <vfw.h>

#include <algorithm>

#include "diagnostics/mwavtest/media.h"
#include "diagnostics/mwavtest/resource.h"
#include "diagnostics/mwavtest/volume.h"
#include "support/text.h"

namespace mw::avtest {
namespace {

constexpr UINT kStartTimer = 604;
constexpr UINT kCdTimer = 605;
constexpr UINT kStartDelay = 200;  // lets the dialog appear before a slow device is opened
constexpr int kUpDownSize = 27;

}  // namespace

TestDialog::TestDialog(std::string item) : item_(std::move(item)), kind_(KindOf(item_)), hasMaster_(FindMaster()) {}

int TestDialog::Show(HWND owner) { return RunModal(hasMaster_ ? IDD_WITH_MASTER : IDD_WITHOUT_MASTER, owner); }

bool TestDialog::OnInit() {
  SetTimer(Window(), kStartTimer, kStartDelay, nullptr);
  RECT own{};
  GetWindowRect(Window(), &own);
  SetWindowPos(Window(), HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - (own.right - own.left)) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - (own.bottom - own.top)) / 2, 0, 0, SWP_NOSIZE);
  SetForegroundWindow(Window());
  if (hasMaster_) AddVolumeControl();
  EnableItem(IDC_REPLAY, false);

  const LOGFONTA bold{.lfHeight = 10, .lfWeight = FW_BOLD, .lfFaceName = "MS Sans Serif"};
  statusFont_.Reset(CreateFontIndirectA(&bold));
  SendMessageA(Item(IDC_STATUS), WM_SETFONT, reinterpret_cast<WPARAM>(statusFont_.Get()), FALSE);
  SetFocus(Window());
  return false;
}

void TestDialog::OnCommand(int id, int /*notification*/) {
  switch (id) {
    case IDC_START_PLAY:
      if (kind_ == MediaKind::AudioCd) SetTimer(Window(), kCdTimer, player_.RefreshPeriod(), nullptr);
      return Play();
    case IDC_REPLAY:
      playing_ = false;
      return Play();
    case IDC_VOLUME:
      return StartVolumeProgram();
    case IDC_NO_SOUND:
      return Finish(kUserHeardNothing);
    case IDCANCEL:
      return Finish(0);
  }
}

INT_PTR TestDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kStartTimer) OpenPlayer();
      if (wParam == kCdTimer) ShowStatus();
      return TRUE;
    case WM_VSCROLL:
      if (LOWORD(wParam) == SB_THUMBPOSITION) percent_ = HIWORD(wParam);
      ShowPercent();
      setMasterVolume(percent_, kind_);
      return TRUE;
    case WM_MOVE: {
      const RECT place = ScreenArea(IDC_PLAYER_PLACE);
      player_.MoveTo({place.left, place.top});
      return TRUE;
    }
    case MCIWNDM_NOTIFYMODE:
      OnModeChange(lParam);
      return TRUE;
    default:
      return FALSE;
  }
}

void TestDialog::AddVolumeControl() {
  int left = 0, right = 0;
  getMasterVolume(&left, &right, kind_);
  percent_ = std::max(left, right);
  ShowPercent();

  const RECT place = ScreenArea(IDC_UP_DOWN_PLACE);
  POINT corner{place.left, place.top};
  ScreenToClient(Window(), &corner);
  InitCommonControls();
  CreateUpDownControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP, corner.x, corner.y, kUpDownSize, kUpDownSize, Window(),
                      IDC_UP_DOWN, ThisModule(), nullptr, 100, 0, percent_);
}

void TestDialog::ShowPercent() const { SetItemText(IDC_PERCENT, Format("%d %%", percent_)); }

void TestDialog::OpenPlayer() {
  KillTimer(Window(), kStartTimer);
  const RECT place = ScreenArea(IDC_PLAYER_PLACE), frame = ScreenArea(IDC_FRAME);
  player_.Open(Window(), item_, {place.left, place.top}, frame.right - frame.left);
  ShowStatus();
  SendMessageA(Window(), WM_COMMAND, IDC_START_PLAY, 0);
}

void TestDialog::Play() {
  EnableItem(IDC_REPLAY, false);
  if (const auto error = player_.Play())
    MessageBoxA(Window(), error->c_str(), LoadText(IDS_CAPTION).c_str(), MB_ICONWARNING);
}

void TestDialog::ShowStatus() const {
  SetItemText(IDC_STATUS, kind_ == MediaKind::AudioCd ? CdStatus(player_.CdPosition()) : FileStatus(item_));
}

void TestDialog::OnModeChange(LPARAM mode) {
  if (mode == MCI_MODE_STOP) {
    SetItemText(IDC_MODE, "(Stop)");
  } else if (mode == MCI_MODE_PLAY && !playing_) {
    playing_ = true;
    SetItemText(IDC_MODE, "(Playing)");
  } else if (mode == MCI_MODE_OPEN && kind_ == MediaKind::AudioCd) {
    SetItemText(IDC_MODE, "(No disc loaded)");
  } else {
    return;
  }
  EnableItem(IDC_REPLAY, mode == MCI_MODE_STOP);
  SetFocus(Window());
}

void TestDialog::StartVolumeProgram() {
  EndVolumeProgram();
  volumeProgram_ = StartCommand("SNDVOL32.EXE", {.flags = NORMAL_PRIORITY_CLASS | CREATE_NEW_CONSOLE});
  if (volumeProgram_) return;
  MessageBoxA(Window(), LoadText(IDS_NO_VOLUME_PROGRAM).c_str(), LoadText(IDS_CAPTION).c_str(), MB_ICONINFORMATION);
}

void TestDialog::EndVolumeProgram() {
  if (volumeProgram_ && !volumeProgram_->Wait(0)) TerminateProcess(volumeProgram_->process.Get(), 0);
  volumeProgram_.reset();
}

void TestDialog::Finish(int result) {
  EndVolumeProgram();
  KillTimer(Window(), kCdTimer);
  player_.Close();
  End(result);
}

RECT TestDialog::ScreenArea(int id) const {
  RECT area{};
  GetWindowRect(Item(id), &area);
  return area;
}

}  // namespace mw::avtest
