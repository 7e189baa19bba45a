// The host's colours and fonts.
#pragma once

#include <windows.h>

#include "standins/halostage/document.h"
#include "support/handle.h"

namespace mw::halostage {

inline constexpr COLORREF kPageColor = RGB(243, 246, 251);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kTextColor = RGB(28, 34, 44);
inline constexpr COLORREF kNoteColor = RGB(84, 94, 110);
inline constexpr COLORREF kHeadingColor = RGB(22, 54, 104);
inline constexpr COLORREF kAccentColor = RGB(30, 98, 190);
inline constexpr COLORREF kBorderColor = RGB(160, 174, 196);
inline constexpr COLORREF kPressedColor = RGB(212, 225, 244);
inline constexpr COLORREF kDisabledTextColor = RGB(140, 150, 166);
inline constexpr COLORREF kDisabledColor = RGB(228, 232, 239);

// The style of a control's text.
TextStyle StyleOf(ControlKind kind);

// The colour in which text of that style can be read on that background.
COLORREF TextColorOn(COLORREF background, TextStyle style);

// Sized in pixels, as the pages' layouts are.
class Fonts {
 public:
  Fonts();

  HFONT For(TextStyle style) const;
  HFONT Link() const { return link_.Get(); }

 private:
  Font body_;
  Font bold_;
  Font heading_;
  Font title_;
  Font link_;
};

void FillColor(HDC dc, const RECT& area, COLORREF color);

}  // namespace mw::halostage
