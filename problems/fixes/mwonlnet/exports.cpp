// The exports of the service, and what it remembers between them.
#include "interfaces/mservice.h"
#include "interfaces/mwcore32.h"
#include "problems/fixes/mwonlnet/actions.h"
#include "problems/fixes/mwonlnet/mwonlnet.h"
#include "problems/fixes/mwonlnet/selection.h"
#include "support/system.h"
#include "support/text.h"

using namespace onlnet;

namespace {

constexpr WORD kMajorVersion = 1;
constexpr WORD kMinorVersion = 1;
constexpr char kEntry[] = "mwonlnet.dll,onlinenetworkInvokeService";
constexpr char kCheckUpAction[] = "OnlNetCheckupAction";
constexpr int kFirstUnansweredQuery = 2;
constexpr int kLastUnansweredQuery = 3;

struct Component {
  int firstProblem;
  int lastProblem;
  const char* library;
};

constexpr Component kComponents[] = {
    {3001, 5000, "MWMODE32.DLL"},
    {8801, 8900, "MWNET32.DLL"},
    {9501, 9900, "MWISPC.DLL"},
};

CommandSelection commandSelection;
DlActionPkg lastPackage = DlActionPkg::None;

bool WriteComponentPath(char* buffer, int problemId) {
  char folder[MAX_PATH];
  for (const auto& [first, last, library] : kComponents) {
    if (problemId >= first && problemId <= last && GetModuleFolder(mw::ThisModule(), folder, sizeof folder)) {
      return mw::CopyText(buffer, MAX_PATH, std::string(folder) + library);
    }
  }
  return false;
}

}  // namespace

DlService WINAPI RegisterService() {
  return mw::Guarded(DlService::None, [] {
    if (!DlShouldServiceBeRegistered(kOnlineNetworkService, MAKELONG(kMajorVersion, kMinorVersion))) {
      return DlFindService(kOnlineNetworkService);
    }
    const auto slots = AvailableFeatureSlots();
    const DlServiceRecord record = {kMajorVersion, kMinorVersion, 0, kEntry, slots.size(), slots.data()};
    const DlService service = DlRegisterService(kOnlineNetworkService, &record);
    return DlStoreService(service) ? service : DlService::None;
  });
}

int WINAPI UnRegisterService(DWORD context) { return UnregisterServiceByName(context, kOnlineNetworkService); }

int WINAPI onlinenetworkInvokeService(HWND window, DlAction action) {
  return mw::Guarded(false, [&] { return RunAction(window, action, lastPackage); });
}

int WINAPI QueryInfo(int kind, DWORD, char* buffer, int problemId) {
  if (kind != kQueryComponentPath) return kind < kFirstUnansweredQuery || kind > kLastUnansweredQuery;
  return mw::Guarded(false, [&] { return WriteComponentPath(buffer, problemId); });
}

int WINAPI ExecuteCommandLine(const char* commandLine) {
  return mw::Guarded(false, [&] {
    const auto request = commandSelection.Read(commandLine);
    if (request == CommandSelection::Request::Check) {
      const Features features = commandSelection.Take();
      if (!features.empty()) lastPackage = PostPackage(features);
    }
    return request != CommandSelection::Request::Unknown;
  });
}

DlAction WINAPI ExecuteCheckupChecks(const char* category, DWORD) {
  return mw::Guarded(DlAction::None, [&] { return NewAction(kCheckUpAction, CheckUpFeatures(mw::TextOf(category))); });
}

DlAction WINAPI CorporateCheck(const char* category, DWORD, DWORD) {
  return mw::Guarded(DlAction::None, [&] {
    const Features features = CorporateFeatures(mw::TextOf(category));
    return features.empty() ? DlAction::None : NewAction(kCheckUpAction, features);
  });
}
