// The host's colours and fonts.
#include "standins/halostage/theme.h"

namespace mw::halostage {
namespace {

constexpr int kBodyPixels = 13;
constexpr int kHeadingPixels = 15;
constexpr int kTitlePixels = 22;
constexpr int kHalfBrightness = 3 * 128;

Font MakeFont(int pixels, int weight, bool underlined = false) {
  const LOGFONTA font = {.lfHeight = -pixels,
                         .lfWeight = weight,
                         .lfUnderline = underlined,
                         .lfCharSet = ANSI_CHARSET,
                         .lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS,
                         .lfFaceName = "Arial"};
  return Font(CreateFontIndirectA(&font));
}

}  // namespace

TextStyle StyleOf(ControlKind kind) {
  if (kind == ControlKind::Title) return TextStyle::Title;
  return kind == ControlKind::Heading ? TextStyle::Heading : TextStyle::Body;
}

COLORREF TextColorOn(COLORREF background, TextStyle style) {
  if (GetRValue(background) + GetGValue(background) + GetBValue(background) < kHalfBrightness) return kWhite;
  return style == TextStyle::Heading || style == TextStyle::Title ? kHeadingColor : kTextColor;
}

Fonts::Fonts()
    : body_(MakeFont(kBodyPixels, FW_NORMAL)),
      bold_(MakeFont(kBodyPixels, FW_BOLD)),
      heading_(MakeFont(kHeadingPixels, FW_BOLD)),
      title_(MakeFont(kTitlePixels, FW_BOLD)),
      link_(MakeFont(kBodyPixels, FW_NORMAL, true)) {}

HFONT Fonts::For(TextStyle style) const {
  switch (style) {
    case TextStyle::Bold:
      return bold_.Get();
    case TextStyle::Heading:
      return heading_.Get();
    case TextStyle::Title:
      return title_.Get();
    default:
      return body_.Get();
  }
}

void FillColor(HDC dc, const RECT& area, COLORREF color) { FillRect(dc, &area, Brush(CreateSolidBrush(color)).Get()); }

}  // namespace mw::halostage
