// The SNMP sender MWSNMTHK, as mwsnmp32's thunk sees it. Its settings are in the section "Notifications" of
// MENDWELL.INI: "SNMP Manager" (a host, with ":PORT" unless that is 162) and "SNMP Community" ("public" without it).
#pragma once

#include <windows.h>

inline constexpr char kSnmpLibrary[] = "MWSNMTHK.DLL";

// Its one export is a SnmpThunkData.
inline constexpr char kSnmpThunkExport[] = "MW_SNMP_ThunkData16";

// The calls, in the order of their numbers.
struct SnmpThunkData {
  BOOL(WINAPI* sendError)(DWORD text);
  void(WINAPI* cleanUp)();
};
