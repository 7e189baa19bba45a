// The stub's texts.
#pragma once

#define IDS_NO_ARCHIVE 2
#define IDS_ASK_RESTORE 3
#define IDS_NO_LAUNCHER 4
#define IDS_START_FAILED 5
