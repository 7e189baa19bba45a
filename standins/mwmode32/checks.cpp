// The modem and Internet checks.
#include "interfaces/network_checks.h"
#include "standins/idle_check.h"

int WINAPI chk_modem(HWND window, HGLOBAL* problems, DWORD) { return IdleCheck(window, problems, "Modem"); }

int WINAPI chk_direct(HWND window, HGLOBAL* problems, DWORD) {
  return IdleCheck(window, problems, "Direct Internet connection");
}

int WINAPI chk_dialup(HWND window, HGLOBAL* problems, DWORD) {
  return IdleCheck(window, problems, "Dial-up connection");
}

int WINAPI chk_browsers(HWND window, HGLOBAL* problems, DWORD, DlActionPkg) {
  return IdleCheck(window, problems, "Internet browsers");
}
