// The check of the Internet service provider.
#include "interfaces/network_checks.h"
#include "standins/idle_check.h"

int WINAPI chk_ispconn(HWND window, HGLOBAL* problems, DWORD, DlActionPkg) {
  return IdleCheck(window, problems, "Internet service provider");
}

// This library knows no provider.
int WINAPI detect_isp() { return 0; }
