// What a stream needs of the system: its file, and the library with the factory of objects.
#include <utility>

#include "interfaces/mwputl32_stream.h"
#include "problems/model/mwobjarc/mwobjarc.h"
#include "standins/mwputl32/object_factory.h"
#include "support/file.h"
#include "support/system.h"

int LoadWithFactory(MwStream* stream, const GUID& clsid, MwPersistentObject** object) {
  return MwLoadPersistentObject(stream, &clsid, object);
}

bool MwMemoryStream::LoadFile(const char* path) {
  return path && mw::Guarded(false, [&] {
           std::optional<std::string> content = mw::ReadWholeFile(path);
           if (!content) return false;
           bytes_ = std::move(*content);
           position_ = 0;
           return true;
         });
}

bool MwMemoryStream::SaveFile(const char* path) const {
  return path && mw::Guarded(false, [&] { return mw::SaveFile(path, bytes_); });
}
