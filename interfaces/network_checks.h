// The problem checks that the online and network service runs. Each takes the status window, the address of the
// caller's problem-list handle and a reserved word; two also take the action package of a command line, if any.
#pragma once

#include <windows.h>

#include "interfaces/mwobjmgr.h"

extern "C" {

// MWMODE32, ordinals 6, 9, 13 and 14.
int WINAPI chk_modem(HWND window, HGLOBAL* problems, DWORD reserved);
int WINAPI chk_direct(HWND window, HGLOBAL* problems, DWORD reserved);
int WINAPI chk_dialup(HWND window, HGLOBAL* problems, DWORD reserved);
int WINAPI chk_browsers(HWND window, HGLOBAL* problems, DWORD reserved, DlActionPkg package);

// MWNET32.
int WINAPI check_drive_mapping_changes(HWND window, HGLOBAL* problems, DWORD reserved);
int WINAPI check_network_printing(HWND window, HGLOBAL* problems, DWORD reserved);
int WINAPI check_network_config(HWND window, HGLOBAL* problems, DWORD reserved);
int WINAPI check_network_drivers(HWND window, HGLOBAL* problems, DWORD reserved);
int WINAPI check_network_security(HWND window, HGLOBAL* problems, DWORD reserved);
int WINAPI check_network_perform(HWND window, HGLOBAL* problems, DWORD reserved);

// MWISPC, exported as "_chk_ispconn@16" and "_detect_isp@0". The latter is nonzero when a provider is set up.
int WINAPI chk_ispconn(HWND window, HGLOBAL* problems, DWORD reserved, DlActionPkg package);
int WINAPI detect_isp();

}  // extern "C"
