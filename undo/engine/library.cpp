// Finds the language resource DLL.
#include "undo/engine/library.h"

#include <algorithm>

#include "support/path.h"
#include "undo/engine/util/dlutil.h"

namespace undo {
namespace {

// In the order in which they are tried, going round from the user's own. English leads, so it is also where a user of
// any other language starts.
constexpr struct Language {
  WORD id;
  const char* library;
} kLanguages[] = {
    {LANG_ENGLISH, "dlundENG.DLL"}, {LANG_GERMAN, "dlundGER.DLL"},   {LANG_FRENCH, "dlundFRE.DLL"},
    {LANG_ITALIAN, "dlundITA.DLL"}, {LANG_JAPANESE, "dlundJAP.DLL"},
};

HINSTANCE libraryModule = nullptr;
HMODULE languageModule = nullptr;

HMODULE LoadResources(const char* name) {
  if (const HMODULE module = LoadLibraryA(name)) return module;
  const std::string besideProgram = mw::JoinPath(mw::ModuleFolder(nullptr), name);
  if (const HMODULE module = LoadLibraryExA(besideProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) return module;
  char shared[MAX_PATH];
  return DLUTIL_GetSharedFile(name, shared, sizeof shared) ? LoadLibraryA(shared) : nullptr;
}

}  // namespace

void AttachLibrary(HINSTANCE module) {
  libraryModule = module;
  const size_t first = std::ranges::find(kLanguages, PRIMARYLANGID(GetUserDefaultLangID()), &Language::id) - kLanguages;
  for (size_t step = 0; step < std::size(kLanguages) && languageModule == nullptr; ++step) {
    languageModule = LoadResources(kLanguages[(first + step) % std::size(kLanguages)].library);
  }
}

void DetachLibrary() {
  if (languageModule != nullptr) FreeLibrary(languageModule);
  languageModule = nullptr;
}

HINSTANCE LibraryModule() { return libraryModule; }

HMODULE LanguageModule() { return languageModule; }

}  // namespace undo
