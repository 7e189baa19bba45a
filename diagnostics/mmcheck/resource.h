// The identifiers of mmcheck.rc.
#pragma once

#define IDS_IS_MISSING 1
#define IDS_IS_INVALID 2
#define IDS_INVALID_ENTRIES 3
#define IDS_THE 4
#define IDS_QUICKTIME_DRIVER 5
#define IDS_MPEG_DRIVER 6
