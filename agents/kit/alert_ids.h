// The alert dialog's template and controls, for the monitors' resource scripts and code.
#pragma once

#define IDD_ALERT 101
#define IDC_ALERT_LIST 1000
#define IDC_ALERT_CLOSE 1003
#define IDC_ALERT_PROPERTIES 1004
