// The sizes and dates of a script, held against files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "diagnostics/mmcheck/script_entries.h"

namespace mw::mmcheck {

struct FileFacts {
  uint64_t size = 0;
  std::optional<Date> written;  // in local time

  bool HasSize(const std::string& field) const;
};

// Nothing when the file is missing; no size and no date when it cannot be opened.
std::optional<FileFacts> FactsOf(const std::string& path);

}  // namespace mw::mmcheck
