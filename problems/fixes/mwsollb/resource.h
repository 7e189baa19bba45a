// The identifiers of mwsollb's resources.
#pragma once

#define IDS_SOLUTION_CAPTION 1

#define IDB_OPEN 101
#define IDB_IGNORED 102
#define IDB_FIXED 103
