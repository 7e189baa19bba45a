// The identifiers of mwconflc.rc. A problem's id is also that of its description.
#pragma once

#define PROBLEM_DRIVER_CONFLICT 4000
#define PROBLEM_PATCH_AVAILABLE 4500

#define IDS_CHECKING 550
#define IDS_CATEGORY 4100
#define IDS_DRIVER_CONFLICT 4200
#define IDS_CHECK_NAME 4300
#define IDS_PATCH_AVAILABLE 4400
