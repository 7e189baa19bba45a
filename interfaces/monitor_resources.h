// The texts and buttons of reswaeng and mwdskeng, the resource libraries of the resource and disk-space monitors.
#pragma once

#define IDS_EVENT_DESCRIPTION 7

// Both: the monitor's alert dialog, with the list of its findings and the buttons that the monitor acts on.
#define IDD_MONITOR_ALERT 101
#define IDC_MONITOR_ALERT_LIST 1000
#define IDC_MONITOR_ALERT_CLOSE 1003
#define IDC_MONITOR_ALERT_PROPERTIES 1004

// reswaeng: each has the current value and the threshold.
#define IDS_LOW_GDI 2
#define IDS_LOW_USER 9
#define IDS_LOW_SYSTEM 10
#define IDS_LOW_MEMORY 11

// mwdskeng
#define IDS_CLEANUP_CAPTION 1
#define IDS_LOW_DISK 2  // the root, the free megabytes and the threshold
#define IDS_NO_CLEANUP 6
#define IDS_DRIVE_PREFIX 8
#define IDC_CLEAN_UP 1002
