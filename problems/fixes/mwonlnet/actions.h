// Making the service's actions in the object manager, and running them.
#pragma once

#include "problems/fixes/mwonlnet/features.h"

namespace onlnet {

// Both leave nothing behind when they answer None.
DlAction NewAction(const char* name, const Features& features);
// A package of one action, which has been posted to the calling thread.
DlActionPkg PostPackage(const Features& features);

// True when every one of the action's checks ran and found no problem. Problems that were found are handed back
// also after an abort or a check that did not run.
bool RunAction(HWND window, DlAction action, DlActionPkg package);

}  // namespace onlnet
