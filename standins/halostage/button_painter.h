// Draws the host's buttons, links, tasks and tabs.
#pragma once

#include "standins/halostage/control_description.h"
#include "standins/halostage/theme.h"

namespace mw::halostage {

class ButtonPainter {
 public:
  ButtonPainter(const DRAWITEMSTRUCT& item, const ControlDescription& control, const Fonts& fonts, COLORREF background)
      : item_(item), control_(control), fonts_(fonts), background_(background) {}

  // `isCurrent` marks the tab of the page that is shown.
  void Paint(bool isCurrent) const;

 private:
  void PaintButton() const;
  void PaintTask() const;
  void PaintTab(bool isCurrent) const;
  void PaintBox(const RECT& area, COLORREF fill, COLORREF edge) const;
  void PaintText(const std::string& text, RECT area, HFONT font, COLORREF color, UINT format) const;
  void PaintFocus() const;
  bool Is(UINT state) const { return (item_.itemState & state) != 0; }

  const DRAWITEMSTRUCT& item_;
  const ControlDescription& control_;
  const Fonts& fonts_;
  COLORREF background_;
};

// One of the host's own icons, by the name that a page gives it; null when there is none of that name.
HICON FindIcon(const std::string& name);

}  // namespace mw::halostage
