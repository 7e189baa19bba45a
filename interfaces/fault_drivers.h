// The fault drivers Crash_9x and NT_Crash, and trapres, which has the texts and the dialog of their test program.
// Resource scripts include this too.
#pragma once

// The device-control codes. They take and give no data.
#define FAULT_DIVIDE 0x801
#define FAULT_OPCODE 0x803
#define FAULT_STACK 0x804
#define FAULT_PAGE 0x805
#define FAULT_PROTECTION 0x806
#define FAULT_BOUNDS 0x807

#define IDD_FAULT 105
#define IDC_RAISE 1023
#define IDC_FAULT_TEXT 1024

#define IDS_FAULT_TEXT 22
#define IDS_DIVIDE 23
#define IDS_OPCODE 24
#define IDS_PROTECTION 25
#define IDS_PAGE 26
#define IDS_STACK 27
#define IDS_BOUNDS 28
