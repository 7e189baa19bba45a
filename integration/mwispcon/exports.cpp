// The library's start, and its three exports.
#include <optional>

#include "integration/mwispcon/connect_dialog.h"
#include "integration/mwispcon/mwispcon.h"
#include "integration/mwispcon/tuneport.h"
#include "support/dial_up/dial_up.h"
#include "support/system.h"

namespace {

std::optional<mw::DialUp> dialUp;
std::optional<mw::isp::Tuneport> tuneport;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  return mw::Guarded(false, [] {
    dialUp.emplace();
    return tuneport.emplace().IsLoaded();
  });
}

BOOL WINAPI AreWeConnected() {
  return mw::Guarded(false, [] { return dialUp->IsConnected(); });
}

BOOL WINAPI IsISPConnectionAvailable(HWND owner) {
  if (!owner || !tuneport->CanTell()) return FALSE;
  if (tuneport->HasConnection(owner)) return TRUE;
  mw::Guarded([&] { mw::isp::OfferToConnect(owner, *tuneport); });
  return FALSE;
}

int WINAPI ConnectUsingDUN(HWND window) { return IsWindow(window) ? tuneport->Dial(window) : 0; }
