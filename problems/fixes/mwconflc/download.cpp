// Binds the update product's library, starts a download and waits for it.
#include "problems/fixes/mwconflc/download.h"

#include <windows.h>

#include <algorithm>

#include "common/mwutilex/mwutilex.h"
#include "interfaces/mservice.h"
#include "interfaces/tpdll.h"
#include "support/handle.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/system.h"
#include "support/window.h"

namespace conflicts {
namespace {

constexpr const char* kEntries[] = {"TPInitApp", "TPGetPatch", "TPGetUndoString", "TPGetState", "TPDone", "TPUndo"};
constexpr DWORD kPollMilliseconds = 100;
constexpr DWORD kLongestWaitMilliseconds = 10 * 60 * 1000;

mw::Module patchLibrary;

bool LoadPatchLibrary(const std::string& folder) {
  if (patchLibrary) return true;
  mw::Module library(LoadLibraryA(mw::JoinPath(folder, "tpdll.dll").c_str()));
  if (!library ||
      !std::ranges::all_of(kEntries, [&](const char* name) { return GetProcAddress(library.Get(), name); })) {
    return false;
  }
  patchLibrary = std::move(library);
  return true;
}

Download AwaitEnd() {
  const auto getState = mw::FindExport<decltype(TPGetState)>(patchLibrary.Get(), "TPGetState");
  const DWORD start = GetTickCount();
  for (;;) {
    const TPState state = getState();
    if (state == TPState::Finished) return Download::Done;
    if (state == TPState::Failed || GetTickCount() - start >= kLongestWaitMilliseconds) return Download::Failed;
    // The user's Cancel arrives as a message.
    if (!mw::PumpMessages() || IsCancelRequested()) return Download::Cancelled;
    Sleep(kPollMilliseconds);
  }
}

}  // namespace

Download DownloadPatch(const char* application) {
  const std::string folder = mw::ReadRegString(HKEY_LOCAL_MACHINE, mw::kInstalledKey, kTuneportValue).value_or("");
  const std::string earlierFolder = mw::CurrentFolder();
  if (!application || folder.empty() || !SetCurrentDirectoryA(folder.c_str())) return Download::Failed;
  const mw::ScopeExit goBack([&] { SetCurrentDirectoryA(earlierFolder.c_str()); });
  if (!LoadPatchLibrary(folder)) return Download::Failed;

  const auto getPatch = mw::FindExport<decltype(TPGetPatch)>(patchLibrary.Get(), "TPGetPatch");
  if (!getPatch("MENDWELL_USER", "mendwell", mwAlphaToDword(application), application)) return Download::Failed;
  return AwaitEnd();
}

int UndoPatch(const char* undoString) {
  const auto undo = mw::FindExport<decltype(TPUndo)>(patchLibrary.Get(), "TPUndo");
  return undo ? undo(undoString) : 0;
}

}  // namespace conflicts
