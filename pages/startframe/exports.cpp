// The page of the host's main frame. Its HTML does the work; the DLL keeps COM initialised while it is loaded.
#include "pages/shared/page.h"
#include "support/com.h"

namespace {

const mw::ComScope com;
[[maybe_unused]] const bool messageRegistered = mw::RegisterFrameworkMessage();

}  // namespace

int WINAPI DLAFNotifyProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
