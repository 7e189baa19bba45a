// The service's dealings with the object manager.
#include "problems/fixes/mwonlnet/actions.h"

#include "problems/fixes/mwonlnet/mwonlnet.h"
#include "problems/model/problem_dll.h"
#include "support/handle.h"

namespace onlnet {
namespace {

bool StoreItem(DlAction action, const char* name, const void* value, int length) {
  const DlDataItem item = DlCreateDataItem(action, name);
  return item != DlDataItem::None && DlSetDataItemValue(item, kDlBytesValue, value, length);
}

enum class Run {
  Failed,   // there are no features, or a feature's name could not be had
  Partial,  // the user aborted, or a check did not run: what was found is not all that there is
  Complete,
};

Run RunChecks(HWND window, DlAction action, HGLOBAL* problems, DlActionPkg package) {
  const int count = DlGetNumActionFeatures(action);
  if (count <= 0) return Run::Failed;
  Run run = Run::Complete;
  for (int index = 0; index < count; ++index) {
    char name[MAX_PATH];
    if (!DlGetActionFeatureName(action, index, name, sizeof name)) return Run::Failed;
    if (GetPropA(GetDesktopWindow(), "CHKABORT")) {
      SendStatusText(window, "Check Aborted..");
      return Run::Partial;
    }
    if (!RunCheck(name, window, problems, package)) run = Run::Partial;
  }
  return run;
}

}  // namespace

DlAction NewAction(const char* name, const Features& features) {
  std::vector<DlFeature> items;
  for (const Feature feature : features) items.push_back({NameOf(feature)});
  const DlFeatureList list = {items.size(), items.data()};

  const DlAction action = DlCreateActionItem(name, kOnlineNetworkService);
  if (action == DlAction::None) return action;
  const char* text = DlFormatFeatureList(&list);
  if (text && StoreItem(action, kDlFeaturesItem, text, lstrlenA(text))) return action;
  DlDeleteActionItem(action);
  return DlAction::None;
}

DlActionPkg PostPackage(const Features& features) {
  const DlAction action = NewAction(kOnlineNetworkService, features);
  const DlActionPkg package = DlCreateActionPkg("OnlineNetworkAndAppl", kOnlineNetworkService);
  if (DlAddActionToPkg(package, action) && DlSetHwndForAction(action, nullptr) &&
      PostThreadMessageA(GetCurrentThreadId(), kRunPackageMessage, 0, static_cast<LPARAM>(package))) {
    return package;
  }
  DlDeleteActionItem(action);
  DlDeleteActionPkg(package);
  return DlActionPkg::None;
}

bool RunAction(HWND window, DlAction action, DlActionPkg package) {
  HGLOBAL problems = nullptr;
  mw::ScopeExit release([&] { FreeProblemList(&problems); });
  const Run run = RunChecks(window, action, &problems, package);
  if (run == Run::Failed) return false;
  if (!problems) return run == Run::Complete;

  const MW_List* list = LockProblemList(&problems);
  if (!list) return false;
  const bool empty = list->list_empty();
  GlobalUnlock(problems);
  if (empty) {
    UnlockProblemList(&problems);
  } else if (StoreItem(action, kResponseProblemItem, &problems, sizeof problems)) {
    release.Dismiss();
  }
  return empty && run == Run::Complete;
}

}  // namespace onlnet
