// The exports that test and create folders and load DLLs.
#include "common/mw_tcs32/mw_tcs32.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace {

bool LeadsOutOfFolder(const char* library) {
  const std::string name = mw::ReplaceAll(library, "/", "\\");
  return name.starts_with('\\') || name.starts_with("..\\") || name.find("\\..\\") != std::string::npos;
}

// The folder is current meanwhile, so that the DLL's own imports are found beside it.
mw::Module LoadFromModuleFolder(const char* library) {
  const std::string folder = mw_tcsModuleDirectory();
  const std::string current = mw::CurrentFolder();
  const mw::ScopeExit goBack(
      [&] { SetCurrentDirectoryA(current.empty() ? mw_tcsWindowsDirectory() : current.c_str()); });
  SetCurrentDirectoryA(folder.c_str());
  return mw::Module(LoadLibraryA((folder + library).c_str()));
}

}  // namespace

BOOL WINAPI mw_tcsLoadProcAddr(HWND /*ignored*/, const char* library, const char* function, HMODULE* module,
                               FARPROC* address) {
  if (!library || !module || (function && !address)) return FALSE;
  return mw::Guarded(false, [&] {
    if (LeadsOutOfFolder(library)) return false;
    mw::Module loaded = LoadFromModuleFolder(library);
    if (!loaded) return false;
    if (function) {
      *address = GetProcAddress(loaded.Get(), function);
      if (!*address) return false;
    }
    *module = loaded.Release();
    return true;
  });
}

FARPROC WINAPI mw_tcsGetProcAddr(HWND /*ignored*/, HMODULE module, const char* /*alsoIgnored*/, const char* function) {
  return GetProcAddress(module, function);
}

BOOL WINAPI mw_tcsFreeLibrary(HMODULE module) { return FreeLibrary(module); }

BOOL WINAPI mw_tcsIsDirectory(const char* path) {
  return path && mw::Guarded(false, [&] { return mw::IsFolder(path); });
}

BOOL WINAPI mw_tcsFileExists(const char* path) {
  return path && mw::Guarded(false, [&] { return mw::PathExists(path); });
}

BOOL WINAPI mw_tcsCreateDirectory(const char* path) {
  if (mw_tcsIsDirectory(path)) return TRUE;
  if (!path || path[0] == '\\' || mw::TextOf(path).size() >= MAX_PATH) return FALSE;
  return mw::Guarded(false, [&] { return mw::CreateFolders(path); });
}

BOOL WINAPI mw_tcsGetRootDir(const char* path, char* buffer, int size) {
  const auto root = mw::RootOf(mw::TextOf(path));
  if (root.empty() || !buffer || size <= 0) return FALSE;
  mw::CopyText(buffer, size, root);
  return TRUE;
}
