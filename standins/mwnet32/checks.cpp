// The network checks.
#include "interfaces/network_checks.h"
#include "standins/idle_check.h"

int WINAPI check_drive_mapping_changes(HWND window, HGLOBAL* problems, DWORD) {
  return IdleCheck(window, problems, "Drive mappings");
}

int WINAPI check_network_printing(HWND window, HGLOBAL* problems, DWORD) {
  return IdleCheck(window, problems, "Network printing");
}

int WINAPI check_network_config(HWND window, HGLOBAL* problems, DWORD) {
  return IdleCheck(window, problems, "Network configuration");
}

int WINAPI check_network_drivers(HWND window, HGLOBAL* problems, DWORD) {
  return IdleCheck(window, problems, "Network drivers");
}

int WINAPI check_network_security(HWND window, HGLOBAL* problems, DWORD) {
  return IdleCheck(window, problems, "Network security");
}

int WINAPI check_network_perform(HWND window, HGLOBAL* problems, DWORD) {
  return IdleCheck(window, problems, "Network performance");
}
