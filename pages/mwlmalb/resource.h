// The identifiers of mwlmalb's resources.
#pragma once

#define IDS_NO_ENTRIES 1
