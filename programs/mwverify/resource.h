// The verifier's dialogs, pictures and texts.
#pragma once

#define IDD_ABOUT 100
#define IDD_MAIN 102
#define IDD_MODULES 129
#define IDI_VERIFY 128
#define IDB_VERDICTS 131

#define IDC_TABS 1000
#define IDC_MODULES 1001
#define IDC_PAGE_FRAME 1002
#define IDC_SETS 1003

#define IDS_ABOUT 101
#define IDS_VERIFY_MODULES 102
#define IDS_MODULE 103
#define IDS_ACTUAL_VERSION 104
#define IDS_EXPECTED_VERSION 105
#define IDS_DESCRIPTION 106
#define IDS_LOCATION 107
#define IDS_MODULE_TYPE 108
