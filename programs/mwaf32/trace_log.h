// The trace log DLAF.log, which all processes share.
#pragma once

#include <string>

#include "programs/mwaf32/mwaf32.h"

namespace af {

struct LogEntry {
  std::string id;
  std::string source;  // empty: the entry has the short form, without source and target
  std::string target;
  std::string text;
};

Result Log(DWORD flags, const LogEntry& entry);

}  // namespace af
