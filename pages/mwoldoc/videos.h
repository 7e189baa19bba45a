// The list of the product's videos, and playing the sample video.
#pragma once

#include "pages/shared/embedded_dialog.h"

namespace mw {

class VideoDialog : public EmbeddedDialog {
 public:
  // Lists the videos in the page's "VideoListBox", if it has one. "playBtn" is disabled until one is selected.
  void Show(HWND page);

 private:
  void OnCommand(int id, int notification) override;

  HWND page_ = nullptr;
};

// Writes the player page and has the host show it, or tells the user what is wrong with QuickTime.
void PlayVideo(HWND page);

}  // namespace mw
