// The identifiers of MWPROP32.rc.
#pragma once

#define IDS_TITLE 1
#define IDS_BAD_ARGUMENTS 2
#define IDS_NO_LIBRARY 3
#define IDS_NO_ENTRY 4
