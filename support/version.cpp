#include "support/version.h"

#include <windows.h>

#include "support/text.h"

namespace mw {
namespace {

Version FromWords(DWORD high, DWORD low) { return {HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low)}; }

}  // namespace

std::string VersionText(const Version& version) {
  return Format("%u.%u.%u.%u", version[0], version[1], version[2], version[3]);
}

std::optional<VersionInfo> VersionInfo::Of(const std::string& path) {
  DWORD unused = 0;
  VersionInfo info;
  info.block_.resize(GetFileVersionInfoSizeA(path.c_str(), &unused));
  if (info.block_.empty() || !GetFileVersionInfoA(path.c_str(), 0, info.block_.size(), info.block_.data())) {
    return std::nullopt;
  }
  return info;
}

const void* VersionInfo::Query(const std::string& path, size_t leastSize) const {
  std::string writable = path;  // Windows 9x writes into it
  void* value = nullptr;
  UINT size = 0;
  return VerQueryValueA(block_.data(), writable.data(), &value, &size) && size >= leastSize ? value : nullptr;
}

std::optional<Version> VersionInfo::FileVersion() const {
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query("\\", sizeof(VS_FIXEDFILEINFO)));
  if (!fixed) return std::nullopt;
  return FromWords(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
}

std::optional<Version> VersionInfo::ProductVersion() const {
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query("\\", sizeof(VS_FIXEDFILEINFO)));
  if (!fixed) return std::nullopt;
  return FromWords(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
}

std::string VersionInfo::Text(const std::string& name) const {
  const auto* language = static_cast<const WORD*>(Query("\\VarFileInfo\\Translation", 2 * sizeof(WORD)));
  const std::string table = language ? Format("%04X%04X", language[0], language[1]) : "040904E4";
  return std::string(TextOf(static_cast<const char*>(Query("\\StringFileInfo\\" + table + "\\" + name, 1))));
}

}  // namespace mw
