// The identifiers of Reminder.rc.
#pragma once

#define IDI_QUESTION_ICON 103

#define IDS_QUESTION 2
#define IDS_CAPTION 3
#define IDS_DESCRIPTION 6
