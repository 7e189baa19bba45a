// Gives the frame the keyboard handling of a dialog, also while a page runs a message loop of its own.
#pragma once

#include <functional>

#include "standins/halostage/control_description.h"
#include "standins/halostage/frame_window.h"

namespace mw::halostage {

// One at a time.
class Keyboard {
 public:
  // Presses the page's control that has the flag: Enter's or Esc's.
  using FlagPresser = std::function<void(bool ControlDescription::*flag)>;

  Keyboard(const FrameWindow& frame, FlagPresser pressFlagged);
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  ~Keyboard();

 private:
  static LRESULT CALLBACK OnMessageTaken(int code, WPARAM removal, LPARAM message);
  bool Handle(const MSG& message) const;
  bool OnKeyDown(WPARAM key) const;
  bool OnAccessKey(char letter) const;
  void MoveFocus(bool backwards) const;
  bool Scroll(int request) const;

  const FrameWindow& frame_;
  FlagPresser pressFlagged_;
  HHOOK hook_;
};

}  // namespace mw::halostage
