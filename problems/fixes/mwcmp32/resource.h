// The identifiers of mwcmp32.rc.
#pragma once

#define IDS_ABORT_QUESTION 1001
#define IDS_COMPRESSING 1002
#define IDS_DECOMPRESSING 1003
