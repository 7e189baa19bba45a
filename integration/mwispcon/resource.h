// The identifiers of mwispcon.rc.
#pragma once

#define IDD_CONNECT 101
#define IDC_CONNECT 1000
#define IDC_HIDE 1002
