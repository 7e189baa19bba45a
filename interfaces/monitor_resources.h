// The texts and buttons of reswaeng and mwdskeng, the resource libraries of the resource and disk-space monitors.
#pragma once

#define IDS_EVENT_DESCRIPTION 7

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
