// The identifiers of the check-up page's texts.
#pragma once

#define IDS_RUNNING 1
#define IDS_STOPPED 2
#define IDS_STOPPED_NOTE 3
#define IDS_INCOMPLETE 4
#define IDS_INCOMPLETE_NOTE 5
#define IDS_NOT_RUN 6
#define IDS_NO_CHECKS_NOTE 7
#define IDS_BUSY_NOTE 8
#define IDS_PROGRESS 9
