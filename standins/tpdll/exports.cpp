// The download that is under way: all of an application's patches that are not installed yet.
#include <algorithm>

#include "standins/tpdll/patch.h"
#include "support/file.h"
#include "support/system.h"
#include "support/text.h"

namespace {

TPState state = TPState::Idle;
std::vector<Patch> pending;
std::string undoString;

// Nothing is installed until every patch has arrived and been verified.
TPState CarryOn() {
  for (const Patch& patch : pending) {
    const TPState arrival = patch.Arrival();
    if (arrival != TPState::Finished) return arrival;
  }
  std::vector<std::string> installed;
  for (const Patch& patch : pending) {
    if (!patch.Install()) return TPState::Failed;
    installed.push_back(patch.Name());
    undoString = mw::Join(installed, ",");
  }
  return TPState::Finished;
}

}  // namespace

int TPInitApp() {
  return mw::Guarded(false, [] { return mw::IsFile(CataloguePath()); });
}

int TPGetPatch(const char*, const char*, int, const char* application) {
  TPDone();
  return mw::Guarded(false, [&] {
    pending = Patch::ForApplication(mw::TextOf(application));
    // With every patch in place already there is nothing to fetch, and no download that could be said to finish.
    std::erase_if(pending, [](const Patch& patch) { return patch.IsInstalled(); });
    if (pending.empty()) return false;
    state = TPState::Downloading;
    return true;
  });
}

TPState TPGetState() {
  if (state == TPState::Downloading) state = mw::Guarded(TPState::Failed, CarryOn);
  return state;
}

const char* TPGetUndoString() { return undoString.c_str(); }

int TPUndo(const char* names) {
  return mw::Guarded(false, [&] {
    const auto patches = mw::Split(mw::TextOf(names), ',');
    return !patches.empty() && std::ranges::all_of(patches, [](auto name) { return Patch(std::string(name)).Undo(); });
  });
}

void TPDone() {
  pending.clear();
  state = TPState::Idle;
}
