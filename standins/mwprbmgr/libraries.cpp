// Binding checks and fixes by name.
#include "standins/mwprbmgr/libraries.h"

#include <map>
#include <type_traits>

#include "support/file.h"
#include "support/path.h"
#include "support/system.h"

namespace {

HMODULE Load(const std::string& name) {
  const bool isPath = !mw::RootOf(name).empty();
  const std::string fileName = name + ".dll";
  const std::string path = isPath ? name : mw::JoinPath(mw::ModuleFolder(mw::ThisModule()), fileName);
  if (mw::IsFile(path)) return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  return isPath ? nullptr : LoadLibraryA(fileName.c_str());
}

}  // namespace

HMODULE LoadProblemLibrary(const std::string& name) {
  static std::map<std::string, HMODULE> loaded;
  HMODULE& library = loaded[name];
  if (!library) library = Load(name);
  return library;
}

bool CallFixEntry(const EntryName& entry, HWND owner, ProblemElem& problem) {
  const auto function =
      mw::FindExport<std::remove_pointer_t<ProblemFixEntry>>(LoadProblemLibrary(entry.library), entry.function.c_str());
  return function && mw::Guarded(0, [&] { return function(owner, 0, 0, 0, &problem); }) == 1;
}
