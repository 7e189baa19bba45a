// Action packages, their actions and the actions' data items.
#include <algorithm>
#include <span>

#include "interfaces/mwobjmgr.h"
#include "standins/mwobjmgr/object_table.h"
#include "support/system.h"
#include "support/text.h"

namespace {

constexpr char kFeatureSeparator = ',';

struct Package {
  std::string name;
  std::string service;
  std::vector<DlAction> actions;
};

struct Action {
  std::string name;
  std::string service;
  HWND window = nullptr;
};

struct DataItem {
  DlAction action;
  std::string name;
  std::string value;
};

ObjectTable<DlActionPkg, Package> packages;
ObjectTable<DlAction, Action> actions;
ObjectTable<DlDataItem, DataItem> dataItems;

std::vector<std::string_view> FeaturesOf(DlAction action) {
  const DataItem* item = dataItems.Find(DlFindDataItem(action, kDlFeaturesItem));
  return mw::Split(item ? item->value.c_str() : "", kFeatureSeparator);
}

}  // namespace

DlActionPkg WINAPI DlCreateActionPkg(const char* name, const char* serviceName) {
  if (!name || !serviceName) return DlActionPkg::None;
  return mw::Guarded(DlActionPkg::None, [&] { return packages.Add({name, serviceName}); });
}

BOOL WINAPI DlDeleteActionPkg(DlActionPkg handle) {
  if (const Package* package = packages.Find(handle)) std::ranges::for_each(package->actions, DlDeleteActionItem);
  return packages.Remove(handle);
}

BOOL WINAPI DlAddActionToPkg(DlActionPkg handle, DlAction action) {
  return mw::Guarded(false, [&] {
    Package* package = packages.Find(handle);
    if (!package || !actions.Find(action)) return false;
    package->actions.push_back(action);
    return true;
  });
}

DlAction WINAPI DlGetPkgAction(DlActionPkg handle, int index) {
  const Package* package = packages.Find(handle);
  return package && index >= 0 && index < std::ssize(package->actions) ? package->actions[index] : DlAction::None;
}

DlAction WINAPI DlCreateActionItem(const char* name, const char* serviceName) {
  if (!name || !serviceName) return DlAction::None;
  return mw::Guarded(DlAction::None, [&] { return actions.Add({name, serviceName}); });
}

BOOL WINAPI DlDeleteActionItem(DlAction action) {
  dataItems.RemoveAllThat([&](const DataItem& item) { return item.action == action; });
  return actions.Remove(action);
}

BOOL WINAPI DlSetHwndForAction(DlAction handle, HWND window) {
  Action* action = actions.Find(handle);
  if (action) action->window = window;
  return action != nullptr;
}

int WINAPI DlGetNumActionFeatures(DlAction action) {
  return mw::Guarded(0, [&] { return std::ssize(FeaturesOf(action)); });
}

BOOL WINAPI DlGetActionFeatureName(DlAction action, int index, char* buffer, int size) {
  return mw::Guarded(false, [&] {
    const auto features = FeaturesOf(action);
    return index >= 0 && index < std::ssize(features) && size > 0 && mw::CopyText(buffer, size, features[index]);
  });
}

DlDataItem WINAPI DlCreateDataItem(DlAction action, const char* name) {
  if (!name || !actions.Find(action)) return DlDataItem::None;
  dataItems.Remove(DlFindDataItem(action, name));
  return mw::Guarded(DlDataItem::None, [&] { return dataItems.Add({action, name}); });
}

DlDataItem WINAPI DlFindDataItem(DlAction action, const char* name) {
  return dataItems.FirstThat(
      [&](const DataItem& item) { return item.action == action && mw::EqualNoCase(item.name, mw::TextOf(name)); });
}

BOOL WINAPI DlSetDataItemValue(DlDataItem handle, int kind, const void* value, int length) {
  return mw::Guarded(false, [&] {
    DataItem* item = dataItems.Find(handle);
    if (!item || kind != kDlBytesValue || !value || length < 0) return false;
    item->value.assign(static_cast<const char*>(value), length);
    return true;
  });
}

int WINAPI DlGetDataItemValue(DlDataItem handle, void* buffer, int size) {
  const DataItem* item = dataItems.Find(handle);
  if (!item || !buffer || std::ssize(item->value) > size) return -1;
  return static_cast<int>(item->value.copy(static_cast<char*>(buffer), size));
}

const char* WINAPI DlFormatFeatureList(const DlFeatureList* list) {
  static std::string text;
  if (!list) return nullptr;
  return mw::Guarded(nullptr, [&] {
    std::vector<std::string> names;
    for (const DlFeature& feature : std::span(list->features, list->count)) {
      if (feature.name) names.emplace_back(feature.name);
    }
    text = mw::Join(names, std::string(1, kFeatureSeparator));
    return text.c_str();
  });
}
