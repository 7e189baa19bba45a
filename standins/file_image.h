// The content of a file that a fix changes, as the problem-class library keeps it before the change and the problem
// manager puts it back.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "problems/model/problem.h"
#include "support/file.h"

// Nothing when the file is there but cannot be read.
inline std::optional<FileImage> ReadFileImage(const std::string& path) {
  if (auto bytes = mw::ReadWholeFile(path)) return FileImage{true, std::move(*bytes)};
  if (mw::LastErrorIsNotFound()) return FileImage{};
  return std::nullopt;
}
