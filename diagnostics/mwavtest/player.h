// The system's MCI window, playing one file or the audio CD.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace mw::avtest {

class Player {
 public:
  Player() = default;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  ~Player() { Close(); }

  // The owner gets MCIWNDM_NOTIFYMODE. Without a player window the other members do nothing.
  void Open(HWND owner, const std::string& item, POINT place, int width);
  void Close();

  void MoveTo(POINT place) const;

  // From the start. Returns the error text when a file cannot be played.
  std::optional<std::string> Play() const;

  std::string CdPosition() const;
  UINT RefreshPeriod() const;

 private:
  void PlayCd() const;

  HWND window_ = nullptr;
  bool open_ = false;
  bool cd_ = false;
};

}  // namespace mw::avtest
