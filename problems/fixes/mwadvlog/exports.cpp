// Formats the lines and hands them to the log.
#include "interfaces/mwutil32.h"
#include "problems/fixes/library_string.h"
#include "problems/fixes/mwadvlog/mwadvlog.h"
#include "problems/fixes/mwadvlog/resource.h"

namespace {

constexpr size_t kLongestLine = 1023;

template <typename... Texts>
int WriteLine(UINT formatId, Texts... texts) {
  if ((!texts || ...)) return 0;
  return mw::Guarded(false, [&] {
    const std::string format = LibraryString(formatId);
    return !format.empty() && WriteFixLogLine(mw::Format(format.c_str(), texts...).substr(0, kLongestLine).c_str());
  });
}

}  // namespace

int WINAPI LogCopyFile(DWORD, const char* file, const char* targetFolder) {
  return WriteLine(IDS_FILE_COPIED, file, targetFolder);
}

int WINAPI LogIniEntryChanges(DWORD, const char* section, const char* entry, const char* oldValue, const char* newValue,
                              const char* iniFile) {
  return WriteLine(IDS_INI_ENTRY_CHANGED, entry, section, iniFile, oldValue, newValue);
}

int WINAPI LogRegistryChanges(DWORD, const char* valueName, const char* rootKey, const char* subkey,
                              const char* oldValue, const char* newValue, const char* mode) {
  return WriteLine(IDS_REGISTRY_CHANGED, valueName, rootKey, subkey, oldValue, newValue, mode);
}
