// The object manager mwobjmgr: services, the actions asked of them, and the data items that an action carries.
// Objects live in the process until they are deleted. A call with a null or deleted handle fails and does no harm.
#pragma once

#include <windows.h>

#include <cstdint>

enum class DlService : uint32_t { None };
enum class DlActionPkg : uint32_t { None };
enum class DlAction : uint32_t { None };
enum class DlDataItem : uint32_t { None };

// The value kind of a block of bytes.
inline constexpr int kDlBytesValue = 100;

// The data item that lists an action's features, as DlFormatFeatureList writes them.
inline constexpr char kDlFeaturesItem[] = "Features";

// A slot whose name is NULL is empty.
struct DlFeature {
  const char* name;
  const char* key;
  uint32_t reserved[2];
};
static_assert(sizeof(DlFeature) == 16);

struct DlFeatureList {
  uint32_t count;
  const DlFeature* features;
};

struct DlServiceRecord {
  uint16_t majorVersion;
  uint16_t minorVersion;
  uint32_t flags;
  const char* entry;  // "library,export"
  uint32_t slotCount;
  const DlFeature* slots;
  uint32_t reserved[2];
};
static_assert(sizeof(DlServiceRecord) == 28);

extern "C" {

// TRUE unless a service of that name is stored with this version (major in the low word) or a later one.
BOOL WINAPI DlShouldServiceBeRegistered(const char* name, DWORD version);
// Makes a service from a copy of the record. It is found by name only once it is stored, in place of any earlier one.
DlService WINAPI DlRegisterService(const char* name, const DlServiceRecord* record);
BOOL WINAPI DlStoreService(DlService service);
DlService WINAPI DlFindService(const char* name);
BOOL WINAPI DlDeleteService(DlService service);
// The service's features in the order of their slots; NULL after the last.
const char* WINAPI DlGetServiceFeatureName(DlService service, int index);

DlActionPkg WINAPI DlCreateActionPkg(const char* name, const char* serviceName);
// Deletes the package with the actions that were added to it.
BOOL WINAPI DlDeleteActionPkg(DlActionPkg package);
BOOL WINAPI DlAddActionToPkg(DlActionPkg package, DlAction action);
DlAction WINAPI DlGetPkgAction(DlActionPkg package, int index);

DlAction WINAPI DlCreateActionItem(const char* name, const char* serviceName);
// Deletes the action with its data items.
BOOL WINAPI DlDeleteActionItem(DlAction action);
BOOL WINAPI DlSetHwndForAction(DlAction action, HWND window);
int WINAPI DlGetNumActionFeatures(DlAction action);
// FALSE when there is no such feature or its name does not fit.
BOOL WINAPI DlGetActionFeatureName(DlAction action, int index, char* buffer, int size);

// Makes an empty data item of the action, in place of any earlier one of that name.
DlDataItem WINAPI DlCreateDataItem(DlAction action, const char* name);
DlDataItem WINAPI DlFindDataItem(DlAction action, const char* name);
// Stores a copy of the bytes.
BOOL WINAPI DlSetDataItemValue(DlDataItem item, int kind, const void* value, int length);
// Copies the value and returns its length; -1 when there is no such item or the value does not fit.
int WINAPI DlGetDataItemValue(DlDataItem item, void* buffer, int size);

// The features' names as one text, which stays valid until the next call.
const char* WINAPI DlFormatFeatureList(const DlFeatureList* list);

}  // extern "C"
