// The identifiers of mwdesk.rc.
#pragma once

#define IDD_PROGRAMS 101
#define IDC_PROGRAMS 1000
#define IDC_NEW_PROGRAM 1001
#define IDC_ADD_PROGRAM 1002

#define IDD_DISKS 102
#define IDC_DRIVES 1010
#define IDC_DRIVE_WATCHED 1011
#define IDC_DRIVE_AMOUNT 1012
#define IDC_DISK_NOTE 1013

// One of each for memory, GDI, User and System.
#define IDD_MEMORY 103
#define IDC_FIRST_WATCHED 1020
#define IDC_FIRST_AMOUNT 1030

#define IDD_SMART 104
#define IDC_SMART_ANY 1040
#define IDC_SMART_DRIVES 1041
