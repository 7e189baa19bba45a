// The fonts, the frame, the wrapping and the page breaks of a printed report.
#include "pages/shared/report_printer/report_layout.h"

#include <algorithm>

#include "support/window.h"

namespace mw {
namespace {

constexpr int kHighResolution = 300;  // pixels per inch
constexpr int kBodyHeightsPerInch = 9;

// In characters of the body font.
constexpr int kMargin = 10;
constexpr int kFrameInset = 6;
constexpr int kPlainWrapWidth = 80;

// In lines of the body font.
constexpr int kFirstLine = 3;
constexpr int kFrameGap = 2;
constexpr int kRoomForLine = 6;
constexpr int kRoomForHeading = 12;

Font Courier(int height, bool emphasised) {
  return Font(CreateFontA(height, 0, 0, 0, emphasised ? FW_BOLD : FW_NORMAL, emphasised, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_ROMAN, "Courier"));
}

TEXTMETRICA MetricsOf(HDC dc, HFONT font) {
  const Selection selection(dc, font);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  return metrics;
}

}  // namespace

ReportLayout::ReportLayout(HDC printer)
    : dc_(printer),
      isRaster_(GetDeviceCaps(printer, TECHNOLOGY) & DT_RASPRINTER),
      pageWidth_(GetDeviceCaps(printer, HORZRES)) {
  const int resolution = GetDeviceCaps(dc_, LOGPIXELSY);
  if (resolution >= kHighResolution) {
    const int height = resolution / kBodyHeightsPerInch;
    bodyFont_ = Courier(height, false);
    headingFont_ = Courier(height * 3 / 2, true);
    titleFont_ = Courier(height * 2, true);
  }
  const TEXTMETRICA body = MetricsOf(dc_, bodyFont_.Get());
  characterWidth_ = std::max(body.tmAveCharWidth, 1L);
  lineHeight_ = std::max(body.tmHeight + body.tmExternalLeading, 1L);
  linesPerPage_ = GetDeviceCaps(dc_, VERTRES) / lineHeight_;
  margin_ = bodyFont_ ? kMargin * characterWidth_ : 0;
}

bool ReportLayout::Begin(std::string_view title, std::string_view owner) {
  if (StartPage(dc_) <= 0) return false;
  line_ = kFirstLine;
  if (!title.empty()) {
    if (!PrintCentered(titleFont_.Get(), title)) return false;
    line_ += titleFont_ ? 2 : 1;
    if (!owner.empty()) {
      if (!PrintCentered(headingFont_.Get(), owner)) return false;
      line_ += headingFont_ ? 3 : 1;
    }
    ++line_;
  }
  DrawFrame();
  return true;
}

bool ReportLayout::PrintLine(std::string_view text) {
  const bool isHeading = !text.empty() && !text.starts_with(' ');
  if (!NeedRoom(isHeading ? kRoomForHeading : kRoomForLine)) return false;
  const int textWidth = pageWidth_ - 2 * margin_;
  if (!isHeading || !isRaster_ || !headingFont_) {
    return PrintWrapped(bodyFont_.Get(), text, isRaster_ ? textWidth / characterWidth_ : kPlainWrapWidth);
  }
  ++line_;
  const int headingCharacter = std::max(MetricsOf(dc_, headingFont_.Get()).tmAveCharWidth, 1L);
  return PrintWrapped(headingFont_.Get(), text, textWidth / headingCharacter);
}

bool ReportLayout::PrintWrapped(HFONT font, std::string_view text, int width) {
  const int linesPerPiece = font == bodyFont_.Get() ? 1 : 2;
  int x = margin_;
  for (int pieces = 1;; ++pieces) {
    // Without a margin, a piece of full width that is moved in would lose its end.
    const size_t length = std::max(std::min(width, (pageWidth_ - x) / characterWidth_), 1);
    if (!Print(font, x, text.substr(0, length))) return false;
    line_ += linesPerPiece;
    if (text.size() <= length) {
      if (pieces > 1) ++line_;
      return true;
    }
    text.remove_prefix(length);
    x = margin_ + characterWidth_;
    if (!NeedRoom(kRoomForLine)) return false;
  }
}

bool ReportLayout::PrintCentered(HFONT font, std::string_view text) {
  if (!font) return Print(font, 0, text);
  const Selection selection(dc_, font);
  SIZE size = {};
  GetTextExtentPoint32A(dc_, text.data(), text.size(), &size);
  return Print(font, std::max((pageWidth_ - size.cx) / 2, 0L), text);
}

// The font is selected for each text, because Windows 95 resets the device context with every page.
bool ReportLayout::Print(HFONT font, int x, std::string_view text) const {
  const Selection selection(dc_, font);
  return text.empty() || TextOutA(dc_, x, line_ * lineHeight_, text.data(), text.size());
}

bool ReportLayout::NeedRoom(int lines) {
  if (line_ < linesPerPage_ - lines) return true;
  return End() && Begin({}, {});
}

void ReportLayout::DrawFrame() {
  if (!isRaster_ || !bodyFont_) return;
  const int inset = kFrameInset * characterWidth_;
  Rectangle(dc_, inset, (line_ + kFrameGap) * lineHeight_, pageWidth_ - inset,
            (linesPerPage_ - kFrameGap) * lineHeight_);
  line_ += kFrameGap + 1;
}

}  // namespace mw
