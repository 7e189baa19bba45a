// How a page reports what goes wrong without troubling the user. Whoever logs links dllog.
#pragma once

#include <windows.h>

#include <string>

#include "common/dllog/dllog.h"

namespace mw {

// A line for the debugger.
inline void Trace(const std::string& text) { OutputDebugStringA((text.ends_with('\n') ? text : text + '\n').c_str()); }

// A line for the debugger and the log.
inline void Log(const std::string& text) {
  Trace(text);
  StringToFile(nullptr, text.c_str(), " ", 0);
}

// The same for a failure: return LogFailure("...");
inline bool TraceFailure(const std::string& text) {
  Trace(text);
  return false;
}

inline bool LogFailure(const std::string& text) {
  Log(text);
  return false;
}

}  // namespace mw
