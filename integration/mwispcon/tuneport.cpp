#include "integration/mwispcon/tuneport.h"

#include "interfaces/tpconect.h"
#include "interfaces/tpdll.h"
#include "support/path.h"
#include "support/process.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/system.h"

namespace mw::isp {
namespace {

constexpr char kInitExport[] = "_intInit@12";
constexpr char kConnectExport[] = "_intConnect@8";

}  // namespace

Tuneport::Tuneport() : folder_(ReadRegString(HKEY_LOCAL_MACHINE, mw::kInstalledKey, kTuneportValue).value_or("")) {
  // The folder is current meanwhile, so that the library's own imports are found beside it.
  const std::string current = CurrentFolder();
  if (folder_.empty() || !SetCurrentDirectoryA(folder_.c_str())) return;
  const ScopeExit goBack([&] { SetCurrentDirectoryA(current.c_str()); });
  library_.Reset(LoadLibraryA(JoinPath(folder_, "tpconect.dll").c_str()));
}

bool Tuneport::CanTell() const { return FindExport<void>(library_.Get(), kInitExport); }

int Tuneport::HasConnection(HWND owner) const {
  const auto init = FindExport<decltype(intInit)>(library_.Get(), kInitExport);
  return init ? init(owner, 0, 0) : 0;
}

int Tuneport::Dial(HWND owner) const {
  const int connected = HasConnection(owner);
  const auto connect = FindExport<decltype(intConnect)>(library_.Get(), kConnectExport);
  return connect ? connect(TRUE, 0) : connected;
}

void Tuneport::StartConnectionProgram() const {
  StartProgram(JoinPath(folder_, "TPConn32.exe"), "",
               {.flags = CREATE_DEFAULT_ERROR_MODE | CREATE_NEW_PROCESS_GROUP | CREATE_NEW_CONSOLE});
}

}  // namespace mw::isp
