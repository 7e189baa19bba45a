// Getting a crashed thread going again.
#pragma once

#include <windows.h>

namespace win9x::trap {

// Changes the calling thread's exception so that continuing it leads into the landing loop.
void Rescue(EXCEPTION_POINTERS& exception, DWORD stackMarker);

// For a thread whose own stack has run out.
LONG CallOnSpareStack(LPTOP_LEVEL_EXCEPTION_FILTER function, EXCEPTION_POINTERS* exception);

}  // namespace win9x::trap
