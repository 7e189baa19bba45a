// The DLUTIL_ exports, and what dlundo loads when it starts.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "support/com.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"
#include "support/window.h"
#include "testkit/testkit.h"
#include "undo/engine/library.h"
#include "undo/engine/util/dlutil.h"

using namespace mw::test;

namespace {

// A buffer of the size that the functions expect.
struct Text {
  explicit Text(std::string_view text = "") { mw::CopyText(buffer, text); }
  std::string Get() const { return buffer; }
  char buffer[MAX_PATH];
};

std::string SplitPath(const std::string& path) {
  char drive[3], folder[256], name[256], extension[256];
  DLUTIL_SplitPath(path.c_str(), drive, folder, name, extension);
  return mw::Join({drive, folder, name, extension}, "|");
}

BOOL WINAPI IsShiftJisLeadByte(BYTE byte) { return byte >= 0x81 && byte <= 0x9F; }

HWND MakeWindow(DWORD style, RECT at, HWND parent = nullptr) {
  return CreateWindowA("STATIC", "", style | WS_VISIBLE, at.left, at.top, at.right, at.bottom, parent, nullptr, nullptr,
                       nullptr);
}

std::vector<LONG> CornerOf(HWND window) {
  RECT at;
  GetWindowRect(window, &at);
  return {at.left, at.top};
}

LANGID userLanguage = 0;
std::string librariesTried;

LANGID WINAPI UserLanguage() { return userLanguage; }

HMODULE WINAPI FindNoLibrary(const char* name) {
  librariesTried += mw::Format("%s ", name);
  return nullptr;
}

}  // namespace

TEST_CASE("the language DLLs are tried from the user's own on, or from the English one") {
  const ImportPatch language("GetUserDefaultLangID", UserLanguage);
  const ImportPatch loading("LoadLibraryA", FindNoLibrary);
  const auto triedFor = [](WORD primary) {
    userLanguage = MAKELANGID(primary, SUBLANG_DEFAULT);
    undo::AttachLibrary(nullptr);
    return std::exchange(librariesTried, "");
  };
  CHECK(triedFor(LANG_GERMAN) == "dlundGER.DLL dlundFRE.DLL dlundITA.DLL dlundJAP.DLL dlundENG.DLL ");
  CHECK(triedFor(LANG_DUTCH) == "dlundENG.DLL dlundGER.DLL dlundFRE.DLL dlundITA.DLL dlundJAP.DLL ");
}

TEST_CASE("paths are split by characters") {
  CHECK(SplitPath("C:\\WIN\\SYSTEM\\a.b.dll") == "C:|WIN\\SYSTEM\\|a.b|.dll");
  CHECK(SplitPath("C:\\WIN.X\\file") == "C:|WIN.X\\|file|");
  CHECK(SplitPath("a/b.c") == "|a/|b|.c");
  CHECK(SplitPath("C:") == "C:|||");
  CHECK(SplitPath(std::string(300, 'n')) == "||" + std::string(255, 'n') + "|");

  const ImportPatch japanese("IsDBCSLeadByte", IsShiftJisLeadByte);
  CHECK(SplitPath("C:\\A\\\x95\\.txt") == "C:|A\\|\x95\\|.txt");
  Text path("C:\\A\\\x95\\");
  DLUTIL_TrailingBackSlash(path.buffer, FALSE);
  CHECK(path.Get() == "C:\\A\\\x95\\");
  DLUTIL_TrailingBackSlash(path.buffer, TRUE);
  CHECK(path.Get() == "C:\\A\\\x95\\\\");
  DLUTIL_TrailingBackSlash(path.buffer, FALSE);
  CHECK(DLUTIL_RemoveFileFromPath(path.buffer));
  CHECK(path.Get() == "C:\\A\\");
  CHECK(!DLUTIL_RemoveFileFromPath(Text("name").buffer));
}

TEST_CASE("registry roots are mapped to the two stored ones") {
  const struct {
    const char* path;
    HKEY root;
    std::string subkey;
  } kCases[] = {
      {"hkcu\\Software\\X", HKEY_USERS, ".Default\\Software\\X"},
      {"HKEY_CLASSES_ROOT", HKEY_LOCAL_MACHINE, "Software\\Classes"},
      {"HKEY_LOCAL_MACHINE/A/B", HKEY_LOCAL_MACHINE, "A/B"},
      {"HKCC\\A", HKEY_LOCAL_MACHINE, "Config\\A"},
      {"HKEY_CURRENT_CONFIG\\A", nullptr, "A"},
      {"Software", nullptr, "Software"},
  };
  for (const auto& expected : kCases) {
    HKEY root = HKEY_DYN_DATA;
    Text subkey;
    DLUTIL_SplitRegPath(expected.path, &root, subkey.buffer);
    CHECK(root == expected.root);
    CHECK(subkey.Get() == expected.subkey);
  }
}

TEST_CASE("command lines, quotes, numbers and substrings") {
  Text first;
  Text rest;
  DLUTIL_SplitCmdLine("\"C:\\Prog Files\\x.exe\" \t-a \"b\"", first.buffer, MAX_PATH, rest.buffer, MAX_PATH);
  CHECK(first.Get() + "|" + rest.Get() == "C:\\Prog Files\\x.exe|-a \"b\"");
  DLUTIL_SplitCmdLine("setup.exe /quiet", first.buffer, 4, rest.buffer, 3);
  CHECK(first.Get() + "|" + rest.Get() == "set|/q");

  CHECK(DLUTIL_GetStringBetweenQuotes("\"C:\\Prog Files\\x.exe\" -a", first.buffer, MAX_PATH) == 24);
  CHECK(first.Get() == "C:\\Prog Files\\x.exe");
  CHECK(DLUTIL_GetStringBetweenQuotes("C:\\x.exe -a", first.buffer, MAX_PATH) == 8);
  CHECK(first.Get() == "C:\\x.exe");
  DLUTIL_GetStringBetweenQuotes("k=\"a\\\"b\" c", first.buffer, MAX_PATH);
  CHECK(first.Get() == "a\\\"b");

  CHECK(DLUTIL_StrToDWORD("") == 0xFFFFFFFF);
  CHECK(DLUTIL_StrToDWORD("0000000012") == 12);
  CHECK(DLUTIL_RemoveSubStr("a-b-c", "-", first.buffer, 5));
  CHECK(first.Get() == "ab-c");
  CHECK(!DLUTIL_RemoveSubStr("a-b-c", "-", first.buffer, 4));
  CHECK(!DLUTIL_RemoveSubStr("a-b-c", "B", first.buffer, MAX_PATH));
}

TEST_CASE("unique files count in base 32") {
  const ScratchFolder scratch;
  Text folder(scratch.Path());
  Text path;
  for (int count = 0; count < 33; ++count) REQUIRE(DLUTIL_GetUniqueFile(folder.buffer, "VSRV", "bta", path.buffer, 0));
  CHECK(path.Get() == scratch / "VSRV010.bta");
  CHECK(scratch.Read("VSRV00V.bta").empty());
  CHECK(folder.Get() == scratch.Path() + "\\");
  CHECK(DLUTIL_GetUniqueFile(folder.buffer, "config", "sys", path.buffer, DLUTIL_UNIQUE_EXTENSION));
  CHECK(path.Get() == scratch / "config.000");
  CHECK(!DLUTIL_GetUniqueFile(Text(scratch / "missing").buffer, "VSRV", "bta", path.buffer, 0));
}

TEST_CASE("folders and files are created, found, summed and removed") {
  const ScratchFolder scratch;
  CHECK(DLUTIL_CreateAllDirectories((scratch / "a\\b\\c").c_str()));
  CHECK(DLUTIL_CreateAllDirectories((scratch / "a\\d\\").c_str()));
  const std::string file = scratch.Write("a\\f.txt", std::string(64 * 1024, '\0') + "\x01\x02\x03\x04\x05");
  CHECK(!DLUTIL_CreateAllDirectories(file.c_str()));
  CHECK(DLUTIL_XSumFile(file.c_str()) == 64 * 1024 + 5 + 0x04030201 + 0x05);
  CHECK(DLUTIL_XSumFile(scratch.Path().c_str()) == 0);

  CHECK(DLUTIL_FSEntryExists("C:\\", TRUE));
  CHECK(DLUTIL_FSEntryExists((scratch / "a\\*.*").c_str(), FALSE));
  CHECK(!DLUTIL_FSEntryExists(file.c_str(), TRUE));
  CHECK(!DLUTIL_RemoveDirectory((scratch / "a\\b").c_str()));
  CHECK(DLUTIL_RemoveDirectory((scratch / "a\\b\\c").c_str()));
  CHECK(DLUTIL_DeleteFile(file.c_str()));
  CHECK(!DLUTIL_FSEntryExists((scratch / "a\\*.*").c_str(), FALSE));
}

TEST_CASE("a time is written whole or not at all") {
  const SYSTEMTIME parts{1998, 6, 0, 25, 14, 30, 5};
  FILETIME time{};
  Text text;
  CHECK(!DLUTIL_FileTimeToSZ(&time, text.buffer, MAX_PATH));
  SystemTimeToFileTime(&parts, &time);
  CHECK(DLUTIL_FileTimeToSZ(&time, text.buffer, MAX_PATH));
  CHECK(text.Get() == "6/25/1998 2:30:05 PM");
  CHECK(!DLUTIL_FileTimeToSZ(&time, text.buffer, text.Get().size()));
}

TEST_CASE("a DLL is taken from the shared folder before the current one, which stays current") {
  const ScratchFolder shared;
  const ScratchKey key(HKEY_LOCAL_MACHINE, R"(Software\Varnel Systems\Kestrelle Shared Components\Revoco)");
  const std::string current = mw::CurrentFolder();
  const std::string library = ReadTestFile(SuitePath("libgcc_s_dw2-1.dll"));
  WriteTestFile(current + "\\some.dll", library);
  shared.Write("some.dll", library);
  const auto folderOfLoaded = [] { return mw::ModuleFolder(mw::Module(DLUTIL_LoadDll(nullptr, "some.dll")).Get()); };

  Text path;
  CHECK(!DLUTIL_GetSharedFile("some.dll", path.buffer, MAX_PATH));
  CHECK(folderOfLoaded() == current);
  mw::WriteRegString(key.Root(), key.Path(), "Location", shared.Path());
  CHECK(DLUTIL_GetSharedFile("some.dll", path.buffer, MAX_PATH));
  CHECK(path.Get() == shared / "some.dll");
  CHECK(DLUTIL_GetSharedFolder(path.buffer, MAX_PATH));
  CHECK(path.Get() == shared.Path());
  CHECK(folderOfLoaded() == shared.Path());
  CHECK(mw::CurrentFolder() == current);
  CHECK(DLUTIL_LoadDll(nullptr, "absent.dll") == nullptr);
}

TEST_CASE("a tray icon is added and removed, but only for a window and an identifier") {
  const HWND window = MakeWindow(WS_POPUP, {0, 0, 10, 10});
  const HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
  CHECK(!DLUTIL_TaskBarIcon(nullptr, 1, 0, icon, nullptr, NIM_ADD));
  CHECK(!DLUTIL_TaskBarIcon(window, 0, 0, icon, nullptr, NIM_ADD));
  CHECK(DLUTIL_TaskBarIcon(window, 1, WM_APP, icon, std::string(200, 't').c_str(), NIM_ADD));
  CHECK(DLUTIL_TaskBarIcon(window, 1, 0, nullptr, nullptr, NIM_DELETE));
  CHECK(!DLUTIL_TaskBarIcon(window, 1, 0, nullptr, nullptr, NIM_DELETE));
}

TEST_CASE("a window is centred over its reference and kept in sight") {
  const HWND frame = MakeWindow(WS_POPUP, {0, 100, 200, 200});
  const HWND child = MakeWindow(WS_CHILD, {0, 0, 100, 50}, frame);
  const HWND wide = MakeWindow(WS_POPUP, {300, 300, 400, 100}, frame);
  DLUTIL_CenterWindow(child, nullptr);
  DLUTIL_CenterWindow(wide, nullptr);
  CHECK(CornerOf(child) == std::vector<LONG>{50, 175});
  CHECK(CornerOf(wide) == std::vector<LONG>{0, 150});

  DLUTIL_FitFilePathToWindow(child, "C:\\a.txt");
  CHECK(mw::WindowText(child) == "C:\\a.txt");
  DLUTIL_FitFilePathToWindow(child, "C:\\Program Files\\Some Maker\\Some Product\\a.txt");
  CHECK(mw::WindowText(child).starts_with("C:\\"));
  CHECK(mw::WindowText(child).ends_with("...\\a.txt"));
  DestroyWindow(frame);
}

TEST_CASE("the shell resolves a shortcut and names its folders") {
  const ScratchFolder scratch;
  const std::string target = scratch.Write("target.txt", "x");
  const mw::ComScope com;
  mw::ComPtr<IShellLinkA> link;
  REQUIRE(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid()) == S_OK);
  link->SetPath(target.c_str());
  link.Query<IPersistFile>(IID_IPersistFile)->Save(mw::Widen(scratch / "a.lnk").c_str(), TRUE);

  Text path;
  CHECK(DLUTIL_ResolveShortcut((scratch / "a.lnk").c_str(), path.buffer, MAX_PATH));
  CHECK(mw::SameName(mw::ShortPath(path.Get()), mw::ShortPath(target)));
  CHECK(!DLUTIL_ResolveShortcut(target.c_str(), path.buffer, MAX_PATH));
  CHECK(DLUTIL_GetSpecialFolder(CSIDL_FONTS, path.buffer, &path));
  CHECK(mw::SameName(path.Get(), mw::WindowsFolder() + "\\Fonts"));
}

TEST_CASE("the pickers return what is chosen") {
  const ScratchFolder scratch;
  Text folder(scratch.Path());
  Async folderPicker([&] { return DLUTIL_BrowseForFolder(nullptr, "Where?", folder.buffer); });
  WaitForWindow("Browse").Press(IDOK);
  CHECK(folderPicker.Result());
  CHECK(mw::SameName(folder.Get(), scratch.Path()));

  const std::string archive = scratch.Write("a.bta", "x");
  Text filter("Undo archives|*.bta");
  Text file("a.bta");
  Async filePicker(
      [&] { return DLUTIL_BrowseForFile(nullptr, "Which?", folder.buffer, filter.buffer, file.buffer, MAX_PATH); });
  WaitForWindow("Which?").Press(IDOK);
  CHECK(filePicker.Result());
  CHECK(mw::SameName(file.Get(), archive));
}
