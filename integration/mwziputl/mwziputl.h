// Unpacks help content into the product's HTML folder.
#pragma once

#include <windows.h>

// In HKEY_LOCAL_MACHINE, with the values "HTMLDir" and "MWUnzip" ("Always", "Never" or "Older").
inline constexpr char kHelpContentKey[] = R"(Software\Dynalith Inc\Dynalith Mendwell 98)";

extern "C" {

// From an archive in the install folder, overwriting as "MWUnzip" says.
BOOL WINAPI MWUnzipHTML(const char* zipName, const char* members);

// From the archive of pictures into the folder Images. No file is overwritten.
BOOL WINAPI MWUnzipImage(const char* members);
}
