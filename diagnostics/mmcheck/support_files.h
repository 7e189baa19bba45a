// Where the check scripts, the fin files and the trace lie.
#pragma once

#include <string_view>

#include "diagnostics/mmcheck/script_file.h"

// The folder, with its backslash, below which the support files of a kind lie ("MMX", "FIN", "DISP" or "APM").
// Returns 0, or -1 when there is none or it does not fit. It leaves the current folder at that of mwmpeg.dll, or at the
// program's when that is not loaded.
extern "C" int getSupportFilePath32(const char* kind, char* buffer, int length);

namespace mw::mmcheck {

inline constexpr char kMpegScript[] = R"(mmx\mpg00000.mmx)";
inline constexpr char kQuickTimeScript[] = R"(mmx\qtw00000.mmx)";
inline constexpr char kTraceFile[] = R"(mmx\mmx.log)";

// A file below the MMX folder; one that holds nothing when that folder is not found.
ScriptFile SupportFile(std::string_view relativePath);

ScriptFile WindowsIniFile(std::string_view name);

}  // namespace mw::mmcheck
