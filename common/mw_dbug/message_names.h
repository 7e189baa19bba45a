// The names of the system's window messages.
#pragma once

#include <windows.h>

namespace mw {

// Null for a number that has none.
const char* MessageName(UINT message);

}  // namespace mw
