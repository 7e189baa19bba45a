// Reports an error by SNMP. The library only forwards to MWSNMTHK, and does not load without it.
#pragma once

#include <windows.h>

extern "C" {

// `message` is the address of a text. Answers whether the trap was sent.
BOOL WINAPI WWSendErrMsgBySNMP32(DWORD message);

void WINAPI WWCleanupSNMP32();
}
