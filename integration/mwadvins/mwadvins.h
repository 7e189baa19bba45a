// Actions that an advisor runs for the user. Each reads its parameters from a section of an INI file.
#pragma once

#include <windows.h>

extern "C" {

// With Param.1=SPI_SETMOUSEBUTTONSWAP it swaps the mouse buttons; Param.4 may name one SPIF_ flag.
BOOL WINAPI ChangeSystemParametersInfo(DWORD ignored, const char* iniFile, const char* section);

// Param.1 is a file of the Windows folder, a file of the system folder, or a whole command line. Always 0.
int WINAPI RunFromWinDir(DWORD ignored, const char* iniFile, const char* section);
int WINAPI RunFromWinSysDir(DWORD ignored, const char* iniFile, const char* section);
int WINAPI RunControlPanelApplet(DWORD ignored, const char* iniFile, const char* section);
}
