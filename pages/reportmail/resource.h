// The mail page's resources.
#pragma once

#define IDD_TO 101
#define IDD_BODY 102
#define IDD_FROM 103
#define IDD_SUBJECT 104
#define IDC_BUILDING_CURSOR 105

#define IDC_LINE_EDIT 1000
#define IDC_FROM_EDIT 1001
#define IDC_BODY_EDIT 1003

#define IDS_SUBJECT 1
#define IDS_SYSTEM_FILE 2
#define IDS_CPU 4
#define IDS_BIOS 5
#define IDS_FREE_DISK 6
#define IDS_OPERATING_SYSTEM 7
#define IDS_RAM 8
#define IDS_SYSTEM_INFORMATION 9
#define IDS_COMPONENTS 10
#define IDS_ERROR_CAPTION 11
#define IDS_NO_RECIPIENT 12
