// The dialog that offers to connect.
#pragma once

#include "integration/mwispcon/tuneport.h"

namespace mw::isp {

// Does nothing when the user has switched the offer off.
void OfferToConnect(HWND owner, const Tuneport& tuneport);

}  // namespace mw::isp
