// Where a document's text, links, rules and OBJECT lie in a window of a given size.
#pragma once

#include <string>
#include <vector>

#include "standins/halostage/document.h"
#include "standins/halostage/theme.h"

namespace mw::halostage {

struct PlacedText {
  POINT position;
  std::string text;
  TextStyle style;
};

struct TextLayout {
  std::vector<PlacedText> words;
  // One for each run that is a link, in the document's order. A link is never broken across lines.
  std::vector<RECT> links;
  std::vector<RECT> rules;
  RECT object{};
  int height = 0;
};

// The OBJECT gets the whole width, and the height that the text leaves if one of its controls is anchored below.
TextLayout LayOut(const Document& document, HDC dc, const Fonts& fonts, SIZE window);

}  // namespace mw::halostage
