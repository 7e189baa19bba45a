// Translates the names that the kernel's file calls take into the paths of "standins/capture/wide_files.h".
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace capture {

// `name` is relative to the open folder `root`, if there is one. Short names are made long. Empty for whatever is not
// a file or folder: a device, a pipe, a whole drive.
std::wstring PathOfName(HANDLE root, std::wstring_view name);

// Likewise for an open handle of any type.
std::wstring PathOfHandle(HANDLE file);

}  // namespace capture
