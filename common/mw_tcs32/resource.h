// The identifiers of mw_tcs32.rc.
#pragma once

#define IDI_APPLICATION_ICON 101

#define IDS_OUT_OF_MEMORY 1
#define IDS_CANNOT_WRITE 2
#define IDS_MESSAGE_TITLE 5
#define IDS_QUESTION_TITLE 6
#define IDS_STOP_TITLE 7
#define IDS_INTERNAL_ERROR_TITLE 8
