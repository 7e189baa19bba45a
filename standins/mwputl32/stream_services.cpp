// What a stream needs of the system: its file, and the library with the factory of objects.
#include <utility>

#include "interfaces/mwputl32_stream.h"
#include "problems/model/mwobjarc/mwobjarc.h"
#include "standins/mwputl32/object_factory.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"

// The factory imports this library, so it cannot be imported in turn. It stays loaded, as the objects need its code.
int LoadWithFactory(MwStream* stream, const GUID& clsid, MwPersistentObject** object) {
  return mw::Guarded(0, [&] {
    static HMODULE factory = nullptr;
    if (!factory) {
      const std::string path = mw::JoinPath(mw::ModuleFolder(mw::ThisModule()), "mwobjarc.dll");
      factory = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    const auto load = mw::FindExport<decltype(MwLoadPersistentObject)>(factory, "MwLoadPersistentObject");
    return load ? load(stream, &clsid, object) : 0;
  });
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
