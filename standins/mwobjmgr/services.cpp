// The services that are registered in this process.
#include <span>

#include "interfaces/mwobjmgr.h"
#include "standins/mwobjmgr/object_table.h"
#include "support/system.h"
#include "support/text.h"

namespace {

struct Service {
  std::string name;
  std::pair<WORD, WORD> version;
  std::vector<std::string> features;
  bool stored = false;
};

ObjectTable<DlService, Service> services;

}  // namespace

BOOL WINAPI DlShouldServiceBeRegistered(const char* name, DWORD version) {
  const Service* stored = services.Find(DlFindService(name));
  return !stored || stored->version < std::pair(LOWORD(version), HIWORD(version));
}

DlService WINAPI DlRegisterService(const char* name, const DlServiceRecord* record) {
  return mw::Guarded(DlService::None, [&] {
    if (!name || !record) return DlService::None;
    Service service{name, {record->majorVersion, record->minorVersion}};
    for (const DlFeature& slot : std::span(record->slots, record->slotCount)) {
      if (slot.name) service.features.emplace_back(slot.name);
    }
    return services.Add(std::move(service));
  });
}

BOOL WINAPI DlStoreService(DlService handle) {
  Service* service = services.Find(handle);
  if (!service) return FALSE;
  if (!service->stored) services.Remove(DlFindService(service->name.c_str()));
  service->stored = true;
  return TRUE;
}

DlService WINAPI DlFindService(const char* name) {
  return services.FirstThat(
      [&](const Service& service) { return service.stored && mw::EqualNoCase(service.name, mw::TextOf(name)); });
}

BOOL WINAPI DlDeleteService(DlService handle) { return services.Remove(handle); }

const char* WINAPI DlGetServiceFeatureName(DlService handle, int index) {
  const Service* service = services.Find(handle);
  return service && index >= 0 && index < std::ssize(service->features) ? service->features[index].c_str() : nullptr;
}
