// The identifiers of tidydisk.rc.
#pragma once

#define IDD_TIDY 101
#define IDC_SUMMARY 1000
#define IDC_FILES 1001
