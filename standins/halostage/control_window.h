// The window that stands for a control of a page.
#pragma once

#include "standins/halostage/control_description.h"
#include "standins/halostage/theme.h"

namespace mw::halostage {

// A child of `page` without a size, which goes away with its parent. The window of a ControlKind::Window is the page
// DLL's to fill and to subclass; the host makes what is put into it a tab stop and keeps it as large as the window.
HWND CreateControlWindow(HWND page, int id, const ControlDescription& control, const Fonts& fonts);

// Where a control lies when an OBJECT that was designed at `designed` has the area `object`.
RECT PlaceControl(const ControlDescription& control, SIZE designed, const RECT& object);

}  // namespace mw::halostage
