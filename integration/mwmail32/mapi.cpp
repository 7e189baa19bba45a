#include "integration/mwmail32/mapi.h"

#include "support/handle.h"
#include "support/path.h"
#include "support/suite.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::mail {
namespace {

std::string Setting(const char* key) { return ReadIniString(kSuiteIniFile, "Notifications", key); }

Module LoadLibraryOfMapi() {
  const UINT errorMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  const ScopeExit restore([&] { SetErrorMode(errorMode); });
  if (Module library{LoadLibraryA("MAPI32.DLL")}) return library;

  DebugStep("In load_MAPI, First LoadLibrary failed");
  const std::string folder = Setting("E-Mail Directory");
  if (folder.empty()) return {};
  DebugStep("In load_MAPI, E-Mail Directory not null");
  const std::string path = JoinPath(folder, "mapi32.dll");
  DebugStep("In load_MAPI, 2nd LoadLibrary about to be called for", path);
  Module library(LoadLibraryA(path.c_str()));
  if (library) {
    DebugStep("In load_MAPI, 2nd LoadLibrary successful");
  } else {
    DebugStep("In load_MAPI, 2nd LoadLibrary failed, buff = ", path);
  }
  return library;
}

}  // namespace

void DebugStep(const char* step, const std::string& detail, int number, long longNumber) {
  static const bool wanted = EqualNoCase(Setting("Log E-Mail"), "yes");
  if (!wanted) return;
  MessageBoxA(nullptr, Format("%s, %s, %s, %d, %ld", step, detail.c_str(), "", number, longNumber).c_str(), "Debug",
              MB_OK);
}

std::optional<Mapi> Mapi::Load() {
  Module library = LoadLibraryOfMapi();
  DebugStep("In load_MAPI, result =, LoadLibrary returned", "", library ? 1 : 0, reinterpret_cast<long>(library.Get()));
  if (!library) return std::nullopt;

  DebugStep("In load_MAPI, result not False");
  // Without a name that the mail system has resolved, a message can go nowhere and still be called sent.
  const Mapi mapi{FindExport<MAPILOGON>(library.Get(), "MAPILogon"),
                  FindExport<MAPIRESOLVENAME>(library.Get(), "MAPIResolveName"),
                  FindExport<MAPISENDMAIL>(library.Get(), "MAPISendMail"),
                  FindExport<ULONG WINAPI(void*)>(library.Get(), "MAPIFreeBuffer"),
                  FindExport<MAPILOGOFF>(library.Get(), "MAPILogoff")};
  if (!mapi.logon || !mapi.resolve || !mapi.send || !mapi.freeBuffer || !mapi.logoff) {
    DebugStep("In load_MAPI, GetProcAddress failed");
    return std::nullopt;
  }
  library.Release();
  DebugStep("In load_MAPI, at end of procedure");
  return mapi;
}

}  // namespace mw::mail
