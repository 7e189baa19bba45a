// The identifiers of mwsmtmon.rc.
#pragma once

#define IDC_FIX 1006

#define IDS_NAME 1
#define IDS_DESCRIPTION 3
#define IDS_DAMAGED 5
#define IDS_NO_BACKUP 6
#define IDS_BACKUP_FAILED 7
#define IDS_NO_PROPERTIES 8
