// The container's side of an embedded control.
#pragma once

#include <ole2.h>

#include "support/com.h"

namespace webprint {

// A site that lets a control fill `window`, and gives it no menus or tool bars.
mw::ComPtr<IOleClientSite> MakeControlSite(HWND window);

}  // namespace webprint
