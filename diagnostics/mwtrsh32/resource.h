// The identifiers of mwtrsh32.rc.
#pragma once

#define IDS_RECYCLED_PATH 1
