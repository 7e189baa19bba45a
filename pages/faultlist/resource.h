// The identifiers of faultlist's texts and pictures.
#pragma once

#define IDS_FIXING_PROBLEM 1
#define IDS_CRITICAL_CAPTION 2
#define IDS_PROBLEM_CAPTION 3
#define IDS_POTENTIAL_CAPTION 4
#define IDS_ISSUE_CAPTION 5
#define IDS_OTHER_EDITION_CAPTION 6
#define IDS_DETAIL_CAPTION 7

#define IDB_FIXED 101
#define IDB_IGNORED 102
#define IDB_OPEN 103
#define IDB_OPEN_CRITICAL 104
#define IDB_OPEN_DETAIL 105
