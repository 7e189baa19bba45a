// The three exports, and the note that they leave in the product profile.
#include "integration/mwshlext/mwshlext.h"
#include "integration/mwshlext/verb_table.h"
#include "interfaces/mservice.h"
#include "interfaces/mwcore32.h"
#include "support/system.h"

namespace {

using mw::verbs::Mode;

// A null flag leaves no note.
VerbResult Walk(Mode mode, const char* setupFlag, bool* othersKept = nullptr) {
  return mw::Guarded(VerbResult::OutOfMemory, [&] {
    const VerbResult result = mw::verbs::WalkTable(mode, othersKept);
    if (result == VerbResult::Done && setupFlag) {
      ZProfile(GetProductProfilePath(), nullptr).WriteProfileStringA("Setup", kShellExtensionsKey, setupFlag);
    }
    return result;
  });
}

}  // namespace

// A section that was refused because its extension holds another program's value takes nothing back: the table is
// sound, and the other sections' verbs are wanted. The note is not written, for not all was registered.
VerbResult RegisterShellExtensions() {
  bool othersKept = false;
  const VerbResult result = Walk(Mode::Register, "1", &othersKept);
  if (result != VerbResult::Done && !othersKept) UnregisterAll();
  return result;
}

VerbResult UnregisterShellExtensions() { return Walk(Mode::RemoveDisabled, nullptr); }

VerbResult UnregisterAll() { return Walk(Mode::RemoveAll, "0"); }
