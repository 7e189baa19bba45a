// The remembered places of the dialogs about ignored problems, in the section GEOMETRY of the settings file.
#pragma once

#include <windows.h>

// Moves the dialog to its saved place if that is on the desktop. Otherwise it stays where it is, or is centred when it
// reaches beyond the desktop.
void RestoreDialogPosition(HWND dialog, const char* key);

void SaveDialogPosition(HWND dialog, const char* key);
