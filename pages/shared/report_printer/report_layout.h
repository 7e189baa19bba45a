// Puts a report's title and lines on the pages of a printer.
#pragma once

#include <windows.h>

#include <string_view>

#include "support/handle.h"

namespace mw {

// Works inside a document that the caller starts and ends. Each member is false when the printer has failed.
class ReportLayout {
 public:
  explicit ReportLayout(HDC printer);

  // Starts the first page. An empty title or owner is left out.
  bool Begin(std::string_view title, std::string_view owner);
  // `text` has no line end.
  bool PrintLine(std::string_view text);
  bool End() { return EndPage(dc_) > 0; }

 private:
  bool PrintCentered(HFONT font, std::string_view text);
  bool PrintWrapped(HFONT font, std::string_view text, int width);
  bool Print(HFONT font, int x, std::string_view text) const;
  // Turns the page unless more than `lines` lines are left on it.
  bool NeedRoom(int lines);
  void DrawFrame();

  HDC dc_;
  bool isRaster_;
  int pageWidth_;
  Font bodyFont_;  // the three fonts are missing at a low resolution
  Font headingFont_;
  Font titleFont_;
  int characterWidth_;
  int lineHeight_;
  int linesPerPage_;
  int margin_;
  int line_ = 0;
};

}  // namespace mw
