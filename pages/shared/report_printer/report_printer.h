// Prints a report of plain text. A line that does not start with a blank is a heading; long lines are wrapped.
//
// The module that is named as `resources` has the printed title and the status dialog of report_printer.rh.
// Printing pumps messages while the owner is disabled, and a second print meanwhile is refused.
#pragma once

#include <windows.h>

#include <string_view>

namespace mw {

// Asks for the printer and prints the file, whose name has at most 12 characters; `titled` puts the title and the
// owner's name first. 1 when it was printed, 0 after a failure or a cancel. Without a path it shows the printer setup.
int PrintReportFile(HWND owner, HINSTANCE resources, const char* path, int titled);

// Prints the text, with the title, by way of a temporary file.
int PrintReportText(HWND owner, HINSTANCE resources, std::string_view text);

}  // namespace mw
