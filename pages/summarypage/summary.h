// The counts of the summary page.
#pragma once

#include <windows.h>

// Shows how many problems of each level are found and fixed, and enables the buttons that have something to offer.
// A failure is logged, and leaves the page as it was.
bool ShowSummary(HWND page);
