// The identifiers of mwpfix32.rc.
#pragma once

#define IDS_FIX_CORRUPTED 1201
#define IDS_DRIVER_COPIED 1202
#define IDS_SETUP_FAILED 1203
#define IDS_SETUP_TITLE 1204
