// Walking the table of verbs.
#pragma once

#include "integration/mwshlext/mwshlext.h"

namespace mw::verbs {

enum class Mode { Register, RemoveDisabled, RemoveAll };

// Stops at the first section that fails. A section whose extension holds another program's value of another type than
// a text is left alone and the walk goes on with the others; then the answer is NotWritten, and `othersKept` tells that
// the other sections were registered whole.
VerbResult WalkTable(Mode mode, bool* othersKept = nullptr);

}  // namespace mw::verbs
