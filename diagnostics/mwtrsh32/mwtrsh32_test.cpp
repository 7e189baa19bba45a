#include "diagnostics/mwtrsh32/mwtrsh32.h"

#include <shlobj.h>

#include <cstring>

#include "support/file.h"
#include "support/path.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

using Lines = std::vector<std::string>;

std::string Bytes(DWORD number, size_t size) { return {reinterpret_cast<const char*>(&number), size}; }

// As Windows 9x makes it: that of a file, with the former path behind it.
std::string Identifier(const std::string& recycledName, DWORD size, const std::string& formerPath) {
  constexpr WORD kFileItem = 0x32;
  const std::string behind = Bytes(0, 2) + formerPath + '\0';
  const std::string data = Bytes(kFileItem, 2) + Bytes(size, 4) + std::string(6, '\0') + recycledName + '\0' +
                           recycledName + '\0' + Bytes(2 + behind.size(), 2) + behind;
  return Bytes(2 + data.size(), 2) + data;
}

// A desktop that is also its own recycle bin and the list of that bin's items.
struct Bin9x : IShellFolder, IEnumIDList {
  Bin9x() { current = this; }

  static HRESULT WINAPI GetDesktop(IShellFolder** desktop) {
    *desktop = current;
    return S_OK;
  }

  STDMETHODIMP BindToObject(LPCITEMIDLIST, LPBC, REFIID, void** bin) override {
    *bin = static_cast<IShellFolder*>(this);
    return reachable ? S_OK : (*bin = nullptr, E_FAIL);
  }
  STDMETHODIMP EnumObjects(HWND, SHCONTF, IEnumIDList** list) override {
    next = 0;
    *list = this;
    return S_OK;
  }
  STDMETHODIMP Next(ULONG, LPITEMIDLIST* item, ULONG*) override {
    if (next == items.size()) return S_FALSE;
    const std::string list = items[next++] + Bytes(0, 2);
    *item = static_cast<LPITEMIDLIST>(std::memcpy(CoTaskMemAlloc(list.size()), list.data(), list.size()));
    return S_OK;
  }
  // The former name, as a place in the identifier.
  STDMETHODIMP GetDisplayNameOf(LPCITEMIDLIST, SHGDNF, STRRET* name) override {
    name->uType = STRRET_OFFSET;
    name->uOffset = items[next - 1].rfind('\\') + 1;
    return S_OK;
  }
  STDMETHODIMP GetAttributesOf(UINT, LPCITEMIDLIST*, SFGAOF* attributes) override {
    *attributes = items[next - 1].find(".lnk") == std::string::npos ? 0 : SFGAO_LINK;
    return S_OK;
  }

  STDMETHODIMP_(ULONG) AddRef() override { return 1; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  STDMETHODIMP ParseDisplayName(HWND, LPBC, LPWSTR, ULONG*, LPITEMIDLIST*, ULONG*) override { return E_NOTIMPL; }
  STDMETHODIMP BindToStorage(LPCITEMIDLIST, LPBC, REFIID, void**) override { return E_NOTIMPL; }
  STDMETHODIMP CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return E_NOTIMPL; }
  STDMETHODIMP CreateViewObject(HWND, REFIID, void**) override { return E_NOTIMPL; }
  STDMETHODIMP GetUIObjectOf(HWND, UINT, LPCITEMIDLIST*, REFIID, UINT*, void**) override { return E_NOTIMPL; }
  STDMETHODIMP SetNameOf(HWND, LPCITEMIDLIST, LPCWSTR, SHGDNF, LPITEMIDLIST*) override { return E_NOTIMPL; }
  STDMETHODIMP Skip(ULONG) override { return E_NOTIMPL; }
  STDMETHODIMP Reset() override { return E_NOTIMPL; }
  STDMETHODIMP Clone(IEnumIDList**) override { return E_NOTIMPL; }

  static inline Bin9x* current;
  std::vector<std::string> items;
  size_t next = 0;
  bool reachable = true;
  ImportPatch desktop{"SHGetDesktopFolder", GetDesktop};
};

BOOL WINAPI Collect(HWND, const char* name, DWORD size, const char* recycledPath, const char* folder, DWORD,
                    LPARAM lines) {
  reinterpret_cast<Lines*>(lines)->push_back(Format("%s %lu %s %s", name, size, recycledPath, folder));
  return TRUE;
}

BOOL WINAPI Stop(HWND, const char*, DWORD, const char*, const char*, DWORD, LPARAM) { return FALSE; }

Lines Snapshot() {
  Lines lines;
  TrashSnapshot* snapshot = LoadTrashBin(nullptr);
  CHECK(EnumTrashBinContent(nullptr, snapshot, Collect, reinterpret_cast<LPARAM>(&lines)));
  CHECK(EnumTrashBinContent(nullptr, snapshot, Stop, 0) == lines.empty());
  CleanUpTrashInfo(snapshot);
  return lines;
}

Lines Find(TrashNameMode mode, const char* name) {
  Lines lines;
  CHECK(FindModuleRecyclePath(nullptr, mode, name, Collect, reinterpret_cast<LPARAM>(&lines)));
  return lines;
}

}  // namespace

TEST_CASE("the items of the real recycle bin have another shape, and are left out") {
  WriteTestFile("C:\\Work\\deleted.txt", "gone");
  SHFILEOPSTRUCTA recycle{.wFunc = FO_DELETE,
                          .pFrom = "C:\\Work\\deleted.txt\0",
                          .fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI};
  REQUIRE(SHFileOperationA(&recycle) == 0);
  const HMODULE library = GetModuleHandleA("MWTRSH32.dll");
  CHECK(reinterpret_cast<void*>(GetProcAddress(library, "DeInitMwTrash")) ==
        reinterpret_cast<void*>(GetProcAddress(library, "InitMwTrash")));
  CHECK(DeInitMwTrash());
  CHECK(Snapshot().empty());
}

TEST_CASE_FIXTURE(Bin9x, "a snapshot tells where each item was and where it is") {
  std::string unended = Identifier("DC3.TXT", 1, "C:\\unended.txt");
  unended.back() = 'x';
  items = {Identifier("DC1.TXT", 5, "C:\\root.txt"), Identifier("DC2.TXT", 1, "no drive\\a.txt"), unended,
           Identifier("DD4.DOC", 70000, "d:\\DOCS\\letter.doc")};
  CHECK(Snapshot() ==
        Lines{R"(root.txt 5 C:\Recycled\DC1.TXT C:\)", R"(letter.doc 70000 D:\Recycled\DD4.DOC D:\DOCS)"});

  reachable = false;
  CHECK_FALSE(LoadTrashBin(nullptr));
  CHECK_FALSE(FindModuleRecyclePath(nullptr, TrashNameMode::Normal, "root.txt", Collect, 0));
}

TEST_CASE_FIXTURE(Bin9x, "a search goes by name, skips links, and ends at a recycled file that is not intact") {
  items = {Identifier("DC1.DLL", 3, "C:\\A\\x.dll"), Identifier("DC2.DLL", 3, "C:\\B\\x.dll"),
           Identifier("DC3.DLL", 3, "C:\\C\\x.dll"), Identifier("DC4.DLL", 3, "C:\\D\\x.lnk")};
  for (const char* name : {"DC1.DLL", "DC3.DLL", "DC4.DLL"}) WriteTestFile(JoinPath("C:\\Recycled", name), "abc");
  WriteTestFile("C:\\Recycled\\DC2.DLL", "other size");
  CHECK(Find(TrashNameMode::InFolder, "X.DLL") == Lines{R"(X.DLL 3 C:\Recycled\DC1.DLL C:\A)"});
  CHECK(Find(TrashNameMode::InFolder, "x.lnk").empty());
  CHECK(Find(static_cast<TrashNameMode>(5), "x.dll").empty());
}
