// The identifiers of mwundolb's resources.
#pragma once

#define IDS_ENTRY_CAPTION 1
#define IDS_DETAIL_CAPTION 2
#define IDS_OPERATION_CAPTION 3
#define IDS_NO_ENTRIES 4

#define IDB_LOGGED 101
#define IDB_ENTRY_IN_PLACE 102
#define IDB_ENTRY_UNDONE 103
#define IDB_DETAIL_IN_PLACE 104
#define IDB_DETAIL_UNDONE 105
