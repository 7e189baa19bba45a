// The connection library, over the system's dial-up networking.
#include "interfaces/tpconect.h"
#include "support/dial_up/dial_up.h"
#include "support/system.h"

namespace {

// It stays loaded with this library, because a connection may not outlive the library that has made it.
const mw::DialUp& System() {
  static const mw::DialUp dialUp;
  return dialUp;
}

}  // namespace

int WINAPI intInit(HWND, DWORD, DWORD) { return intConnect(FALSE, 0); }

int WINAPI intConnect(BOOL dial, DWORD) {
  return mw::Guarded(false, [&] { return System().IsConnected() || (dial && System().Dial()); });
}
