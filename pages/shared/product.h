// Which edition of the product is running. Whoever asks links mwutil32.
#pragma once

#include "interfaces/mwutil32.h"
#include "support/text.h"

namespace mw {

// The other editions speak of "problems" where Mendwell speaks of "critical problems".
inline bool IsMendwellEdition() {
  char identifier[80] = "";
  GetProductIdentifier(identifier, sizeof identifier);
  return EqualNoCase(identifier, "Mendwell");
}

}  // namespace mw
