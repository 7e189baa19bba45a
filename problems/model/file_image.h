// Takes the image of a file that a fix changes.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "problems/model/fix_record.h"
#include "support/file.h"

// Nothing when the file is there but cannot be read.
inline std::optional<FileImage> ReadFileImage(const std::string& path) {
  if (auto bytes = mw::ReadWholeFile(path)) return FileImage{true, std::move(*bytes)};
  if (mw::LastErrorIsNotFound()) return FileImage{};
  return std::nullopt;
}
