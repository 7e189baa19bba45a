// The title and the dialog.
#pragma once

#define IDS_TITLE 1
#define IDD_PROGRESS 101
