// From a module's record to its path.
#include "programs/mwverify/location.h"

#include "programs/mwaf32/mwaf32.h"
#include "programs/mwverify/ini_text.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace verify {
namespace {

constexpr size_t kValueSize = 1024;
constexpr size_t kRootLength = 3;

// The first entry of a value that may be a list of paths; `fallback` when it cannot be read.
std::string ReadPath(const RegistryPath& value, const std::string& fallback) {
  char text[kValueSize];
  if (AFReadKey(value.root, value.subkey.c_str(), value.valueName.c_str(), text, sizeof text, REG_SZ) != af::kDone) {
    return fallback;
  }
  const std::string paths = text;
  return paths.substr(0, paths.find(';'));
}

std::string RegisteredPath(const ModuleRecord& record) {
  if (!record.registryPath.empty()) {
    auto value = ParseRegistryPath(record.registryPath);
    if (!value) return "";
    if (mw::EqualNoCase(value->valueName, "default")) value->valueName.clear();
    const std::string path = ReadPath(*value, record.name);
    return record.registryHasFullPath ? path : mw::JoinPath(path, record.name);
  }
  if (record.classId.empty()) return record.name;
  return ReadPath({HKEY_CLASSES_ROOT, "CLSID\\{" + record.classId + "}\\InprocServer32", ""}, record.name);
}

bool HasDrive(const std::string& path) { return path.find(':') != path.npos; }

std::string LoadedPath(const std::string& name) {
  // Only NT can load a module without running its code.
  const DWORD flags = mw::IsWindowsNT() ? DONT_RESOLVE_DLL_REFERENCES : 0;
  const mw::Module module(LoadLibraryExA(name.c_str(), nullptr, flags));
  return module ? mw::ModulePath(module.Get()) : name;
}

Location SpellAsOnDisk(const std::string& path) {
  if (path.size() <= kRootLength) return {path, false};
  std::string spelled = path.substr(0, kRootLength);
  for (const std::string_view element : mw::Split(std::string_view(path).substr(kRootLength), '\\')) {
    const auto found = mw::ListFolder(spelled, element);
    if (found.empty()) return {spelled, false};
    spelled = mw::JoinPath(spelled, found.front().name);
  }
  return {spelled, true};
}

}  // namespace

Location Locate(const ModuleRecord& record) {
  std::string path = RegisteredPath(record);
  if (path.empty()) return {"", false};
  if (!HasDrive(path)) path = LoadedPath(path);
  return HasDrive(path) ? SpellAsOnDisk(mw::FullPath(path)) : Location{path, true};
}

}  // namespace verify
