#include "diagnostics/mwavtest/player.h"

#include <vfw.h>

#include <utility>

#include "diagnostics/mwavtest/media.h"
#include "support/path.h"
#include "support/system.h"

namespace mw::avtest {
namespace {

constexpr DWORD kLastUnfitVersion = 0x0109FFFF;  // Video for Windows 1.10 brought the MCI window
constexpr DWORD kStyle = WS_POPUP | MCIWNDF_NOERRORDLG | MCIWNDF_NOMENU | MCIWNDF_NOTIFYMODE | MCIWNDF_NOTIFYMEDIAA;
static_assert(kStyle == 0x80004988);

std::string TextFrom(HWND player, UINT message) {
  char text[256] = {};
  SendMessageA(player, message, sizeof text - 1, reinterpret_cast<LPARAM>(text));
  return text;
}

void SendCommand(HWND player, UINT command, DWORD flags, void* parameters) {
  mciSendCommandA(MCIWndGetDeviceID(player), command, flags, reinterpret_cast<DWORD_PTR>(parameters));
}

}  // namespace

void Player::Open(HWND owner, const std::string& item, POINT place, int width) {
  if (VideoForWindowsVersion() <= kLastUnfitVersion) return;
  window_ = MCIWndCreateA(owner, ThisModule(), kStyle, nullptr);
  if (!window_) return;
  cd_ = KindOf(item) == MediaKind::AudioCd;
  // A device would be opened as if it were a file, and reading from it may wait for ever.
  open_ =
      cd_ ? MCIWndOpen(window_, "cdaudio", 0) == 0 : !NamesDevice(item) && MCIWndOpen(window_, item.c_str(), 0) == 0;

  RECT own{};
  GetWindowRect(window_, &own);
  SetWindowPos(window_, HWND_TOPMOST, place.x, place.y, width - 2, own.bottom - own.top - 2,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Player::Close() {
  if (!window_) return;
  MCI_GENERIC_PARMS stop{};
  if (cd_ && open_) SendCommand(window_, MCI_STOP, MCI_WAIT, &stop);  // a CD would play on by itself
  SendMessageA(std::exchange(window_, nullptr), WM_CLOSE, 0, 0);
}

void Player::MoveTo(POINT place) const {
  if (window_) SetWindowPos(window_, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<std::string> Player::Play() const {
  if (!window_ || !open_) return std::nullopt;
  if (cd_) {
    PlayCd();
    return std::nullopt;
  }
  MCIWndHome(window_);
  if (MCIWndPlay(window_) == 0) return std::nullopt;
  return TextFrom(window_, MCIWNDM_GETERRORA);
}

void Player::PlayCd() const {
  MCI_SET_PARMS format{.dwTimeFormat = MCI_FORMAT_TMSF};
  SendCommand(window_, MCI_SET, MCI_SET_TIME_FORMAT, &format);

  const CdRange range = ConfiguredCdRange();
  MCI_PLAY_PARMS play{.dwCallback = reinterpret_cast<DWORD_PTR>(window_),
                      .dwFrom = MCI_MAKE_TMSF(range.firstTrack, 0, 0, 0),
                      .dwTo = MCI_MAKE_TMSF(range.lastTrack, 0, range.secondsOfLast, 0)};
  SendCommand(window_, MCI_PLAY, MCI_FROM | MCI_TO | MCI_NOTIFY, &play);
}

std::string Player::CdPosition() const { return open_ ? TextFrom(window_, MCIWNDM_GETPOSITIONA) : ""; }

UINT Player::RefreshPeriod() const { return MCIWndGetActiveTimer(window_); }

}  // namespace mw::avtest
