// What the undo engine keeps from the loading of dlundo until its unloading.
#pragma once

#include <windows.h>

namespace undo {

// dlundo's own resources.
constexpr int kIconLowRisk = 110;
constexpr int kIconMediumRisk = 111;
constexpr int kIconHighRisk = 112;
constexpr int kStringComponentMissing = 500;

void AttachLibrary(HINSTANCE module);
void DetachLibrary();

/// dlundo itself.
HINSTANCE LibraryModule();

/// The resource DLL of the user's language, or of the next language that is installed; null when there is none.
HMODULE LanguageModule();

}  // namespace undo
