// The version resource of a file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mw {

// Four numbers, the most significant first, so that versions compare with < and ==.
using Version = std::array<uint16_t, 4>;

std::string VersionText(const Version& version);  // "4.10.0.1998"

class VersionInfo {
 public:
  // Nothing when the file is missing or has no such resource.
  static std::optional<VersionInfo> Of(const std::string& path);

  std::optional<Version> FileVersion() const;
  std::optional<Version> ProductVersion() const;

  // "FileDescription", "CompanyName" and the like, in the resource's first language; empty when there is none.
  std::string Text(const std::string& name) const;

 private:
  const void* Query(const std::string& path, size_t leastSize) const;

  std::vector<char> block_;
};

}  // namespace mw
