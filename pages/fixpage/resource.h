// The identifiers of the fix page's texts.
#pragma once

#define IDS_OFFER_MANUAL_FIX 1
#define IDS_STOPPED 2
#define IDS_NOT_ALL_FIXED 3
#define IDS_ALL_FIXED 4
#define IDS_FIXING 6
