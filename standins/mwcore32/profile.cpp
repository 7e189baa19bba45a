// The profile class.
#include "interfaces/mwcore32.h"
#include "support/system.h"
#include "support/text.h"

ZProfile::ZProfile(const char* path, const char* defaultsPath)
    : path_(mw::TextOf(path)), defaultsPath_(mw::TextOf(defaultsPath)) {}

ZProfile::~ZProfile() = default;

int ZProfile::GetProfileStringA(const char* section, const char* key, const char* fallback, char* buffer,
                                int size) const {
  if (!section || !key || !buffer || size <= 0) return 0;
  std::string value(mw::TextOf(fallback));
  for (const std::string& file : {defaultsPath_, path_}) {
    if (!file.empty()) value = mw::ReadIniString(file, section, key, value);
  }
  mw::CopyText(buffer, size, value);
  return lstrlenA(buffer);
}

BOOL ZProfile::WriteProfileStringA(const char* section, const char* key, const char* value) {
  return section && !path_.empty() && WritePrivateProfileStringA(section, key, value, path_.c_str());
}
