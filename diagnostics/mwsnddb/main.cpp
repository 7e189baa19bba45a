// Has the sound card database rebuilt when the hardware has changed. It tells the user nothing else, and ends with 1.
#include "diagnostics/mwsnddb/resource.h"
#include "interfaces/mwcore32.h"
#include "interfaces/mwmmcf32.h"
#include "support/handle.h"
#include "support/window.h"

namespace {

mw::Module LoadDatabaseLibrary() {
  const mw::WaitCursor cursor;
  return mw::Module(LoadLibraryA("MWMMCF32.DLL"));
}

void UpdateDatabase(HINSTANCE instance) {
  const mw::Module library = LoadDatabaseLibrary();
  const auto changed = mw::FindExport<decltype(soundCardInfoChanged)>(library.Get(), "_soundCardInfoChanged@0");
  if (!changed || changed() == kSoundCardsUnchanged) return;

  const HWND status = ShowStatusWindow(nullptr, instance, IDS_BUILDING);
  const auto build = mw::FindExport<decltype(setupSoundCardInfo)>(library.Get(), "_setupSoundCardInfo@4");
  const auto discard = mw::FindExport<decltype(deleteCFGfiles)>(library.Get(), "deleteCFGfiles");
  if (build && build(instance) == kSoundCardBuildFailed && discard) discard();
  CloseStatusWindow(status);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  UpdateDatabase(instance);
  return 1;
}
