// Walking the table of verbs.
#pragma once

#include "integration/mwshlext/mwshlext.h"

namespace mw::verbs {

enum class Mode { Register, RemoveDisabled, RemoveAll };

// Stops at the first section that fails.
VerbResult WalkTable(Mode mode);

}  // namespace mw::verbs
