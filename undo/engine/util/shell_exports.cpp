// The DLUTIL_ exports that ask the shell: special folders, pickers, shortcuts and tray icons.
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include "support/handle.h"
#include "support/shortcut.h"
#include "support/system.h"
#include "support/text.h"
#include "undo/engine/util/dlutil.h"
#include "undo/engine/util/path_text.h"

namespace {

// Windows 95 and NT 4 refuse the longer form of the record.
constexpr DWORD kNotifyIconSize = 88;
constexpr size_t kTipSize = 64;

void FreeItemList(ITEMIDLIST* list) {
  mw::ComPtr<IMalloc> allocator;
  if (SUCCEEDED(SHGetMalloc(allocator.Put()))) allocator->Free(list);
}

using ItemList = mw::Owner<ITEMIDLIST*, FreeItemList>;

ItemList SpecialFolder(int folder) {
  ITEMIDLIST* list = nullptr;
  return ItemList(SUCCEEDED(SHGetSpecialFolderLocation(nullptr, folder, &list)) ? list : nullptr);
}

int CALLBACK SelectFirstFolder(HWND picker, UINT message, LPARAM, LPARAM path) {
  if (message == BFFM_INITIALIZED) SendMessageA(picker, BFFM_SETSELECTIONA, TRUE, path);
  return 0;
}

UINT_PTR CALLBACK CenterFilePicker(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  const auto* notice = reinterpret_cast<const OFNOTIFYA*>(lParam);
  if (message == WM_NOTIFY && notice->hdr.code == CDN_INITDONE) {
    DLUTIL_CenterWindow(GetParent(hook), notice->lpOFN->hwndOwner);
  }
  return 0;
}

bool IsLink(const char* path) {
  SHFILEINFOA information{};
  return SHGetFileInfoA(path, 0, &information, sizeof information, SHGFI_ATTRIBUTES) != 0 &&
         (information.dwAttributes & SFGAO_LINK) != 0;
}

bool ReadLinkTarget(decltype(CoCreateInstance)* create, const char* shortcut, char* target, int size) {
  const auto path = mw::ShortcutTarget(shortcut, SLGP_SHORTPATH, create);
  if (!path || size <= 0) return false;
  mw::CopyText(target, size, *path);
  return true;
}

}  // namespace

BOOL WINAPI DLUTIL_GetSpecialFolder(int folder, char* path, const void* required) {
  if (path == nullptr || required == nullptr) return FALSE;
  const ItemList list = SpecialFolder(folder);
  return list && SHGetPathFromIDListA(list.Get(), path);
}

BOOL WINAPI DLUTIL_TaskBarIcon(HWND window, UINT id, UINT callbackMessage, HICON icon, const char* tip, DWORD action) {
  const auto notify = mw::SystemCall<decltype(Shell_NotifyIconA)>("shell32.dll", "Shell_NotifyIconA");
  if (window == nullptr || id == 0 || notify == nullptr) return FALSE;
  NOTIFYICONDATAA data{kNotifyIconSize, window, id};
  data.uFlags = (callbackMessage != 0 ? NIF_MESSAGE : 0) | (icon ? NIF_ICON : 0) | (tip ? NIF_TIP : 0);
  data.uCallbackMessage = callbackMessage;
  data.hIcon = icon;
  mw::CopyText(data.szTip, kTipSize, mw::TextOf(tip));
  return notify(action, &data);
}

BOOL WINAPI DLUTIL_BrowseForFolder(HWND owner, const char* title, char* path) {
  if (path == nullptr) return FALSE;
  const ItemList drives = SpecialFolder(CSIDL_DRIVES);
  char name[MAX_PATH];
  BROWSEINFOA request{owner, drives.Get(), name, title, BIF_RETURNONLYFSDIRS, SelectFirstFolder};
  request.lParam = reinterpret_cast<LPARAM>(path);
  const ItemList chosen(SHBrowseForFolderA(&request));
  return chosen && SHGetPathFromIDListA(chosen.Get(), path);
}

BOOL WINAPI DLUTIL_BrowseForFile(HWND owner, const char* title, const char* initialFolder, char* filter, char* file,
                                 DWORD size) {
  return mw::Guarded(FALSE, [&] {
    const std::string_view filters = mw::TextOf(filter);
    for (size_t bar; (bar = undo::FindFirstOf(filters, "|")) != filters.npos;) filter[bar] = '\0';
    // The list must end in two NULs, also when the caller's text does not end in a bar.
    const std::string list = std::string(filters) + '\0';

    OPENFILENAMEA request{OPENFILENAME_SIZE_VERSION_400A, owner};
    request.lpstrFilter = filters.empty() ? nullptr : list.c_str();
    request.lpstrFile = file;
    request.nMaxFile = size;
    request.lpstrInitialDir = initialFolder;
    request.lpstrTitle = title;
    request.Flags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLEHOOK;
    request.lpfnHook = CenterFilePicker;
    return GetOpenFileNameA(&request);
  });
}

BOOL WINAPI DLUTIL_ResolveShortcut(const char* shortcut, char* target, int size) {
  if (shortcut == nullptr || target == nullptr || size <= 0 || !IsLink(shortcut)) return FALSE;
  const mw::Module ole(LoadLibraryA("OLE32.DLL"));
  const auto initialise = mw::FindExport<decltype(OleInitialize)>(ole.Get(), "OleInitialize");
  const auto uninitialise = mw::FindExport<decltype(OleUninitialize)>(ole.Get(), "OleUninitialize");
  const auto create = mw::FindExport<decltype(CoCreateInstance)>(ole.Get(), "CoCreateInstance");
  if (initialise == nullptr || uninitialise == nullptr || create == nullptr || FAILED(initialise(nullptr)))
    return FALSE;
  const mw::ScopeExit end(uninitialise);
  return mw::Guarded(false, [&] { return ReadLinkTarget(create, shortcut, target, size); });
}
