// Writes a conflict database: mkconfdb SOURCE TARGET
//
// The source has one entry a line, in plain text:
//
//   {C:\PAINT\PAINT.EXE},TABLET.VXD={C:\WINDOWS\SYSTEM\TABLET.VXD},TRUE,UPDATE_DRIVER,,,,,,Version 1.0 hangs
#include "standins/converter.h"
#include "standins/mkconfdb/conflict_database.h"

int main() { return RunConverter("mkconfdb", MakeConflictDatabase); }
