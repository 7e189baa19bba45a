// The dialog "Ignore Problem".
#pragma once

#include <windows.h>

#include "problems/fixes/mwsollb/mwsollb.h"

// True when the user has put the list's problem on the ignore list.
bool AskToIgnore(HWND owner, MwSolutionListBox& solutions);
