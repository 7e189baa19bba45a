// The text of the tags that the HTML writer writes. Each is empty, after a line to the debugger, when the settings do
// not allow it.
#pragma once

#include <string>
#include <string_view>

#include "pages/dlhtml/html_settings.h"

namespace mw {

struct ButtonPlace {
  std::string name;
  int x;
  int y;
  int commandId;
};

struct TextButton {
  ButtonPlace place;
  std::string text;
  std::string bitmap;
  int* counter;
  std::string sizeItems;
  bool isCheckBox = false;
};

// Writes `reason` to the debugger output, and gives the empty text.
std::string RefuseTag(const char* reason);

std::string PageHead(const HtmlSettings& settings);
std::string ObjectTag(const HtmlSettings& settings, int width, int height);
std::string ParamTags(const HtmlSettings& settings, std::string_view pageLibrary, const char* bitmap);
std::string ImageButtonTag(const ButtonPlace& place, std::string_view image, std::string_view command,
                           bool isBackground);
std::string TextButtonTags(const HtmlSettings& settings, const TextButton& button);

}  // namespace mw
