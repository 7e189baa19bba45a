// The identifiers of mwsyschk.rc. A problem's id is also that of its description.
#pragma once

#define PROBLEM_DEAD_DEVICE_LINE 2100
#define PROBLEM_MISSING_PRINTER_DRIVER 7100

#define IDS_CHECKING_DEVICES 1
#define IDS_CHECKING_PRINTERS 2
#define IDS_DEAD_DEVICE_LINE 3
