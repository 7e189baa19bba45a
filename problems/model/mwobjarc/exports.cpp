// The exports of mwobjarc.
#include "problems/model/mwobjarc/factory.h"
#include "problems/model/mwobjarc/mwobjarc.h"
#include "support/system.h"

int WINAPI MwLoadPersistentObject(MwStream* stream, const GUID* clsid, MwPersistentObject** object) {
  if (!clsid || !object) return 0;
  MwPersistentObject* loaded = mw::Guarded(nullptr, [&] { return LoadObjectOfClass(stream, *clsid).release(); });
  if (loaded) *object = loaded;
  return loaded != nullptr;
}

int WINAPI MwSavePersistentObject(MwStream* stream, MwPersistentObject* object) {
  return object ? mw::Guarded(0, [&] { return object->Save(stream); }) : 0;
}
