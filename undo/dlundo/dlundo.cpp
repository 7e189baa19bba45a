// The entry point of dlundo, the library that holds the archive engine and the undo engine.
#include "support/system.h"
#include "undo/engine/library.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    mw::Guarded([&] { undo::AttachLibrary(module); });
  } else if (reason == DLL_PROCESS_DETACH) {
    undo::DetachLibrary();
  }
  return TRUE;
}
