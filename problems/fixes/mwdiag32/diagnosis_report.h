// The text report of the Diagnosis window.
#pragma once

#include <windows.h>

#include "problems/fixes/mwsollb/mwsollb.h"

// Asks for a file, writes the problem and the listed solutions into it, and offers to show it.
void SaveDiagnosisReport(HWND owner, MwSolutionListBox& solutions);
