// The server's dialog, icon and text.
#pragma once

#define IDS_OLE_FAILED 100
#define IDD_WEBPRINT 102
#define IDI_WEBPRINT 131
#define IDC_BROWSER 1000
