// The identifiers of mwavtest.rc.
#pragma once

#define IDD_WITH_MASTER 100
#define IDD_WITHOUT_MASTER 101

#define IDC_MODE 500
#define IDC_STATUS 501
#define IDC_NO_SOUND 502
#define IDC_REPLAY 503
#define IDC_PERCENT 504
#define IDC_PLAYER_PLACE 505
#define IDC_UP_DOWN 600
#define IDC_UP_DOWN_PLACE 601
#define IDC_FRAME 602
#define IDC_START_PLAY 603
#define IDC_VOLUME 1000

#define IDS_TRACK 1000
#define IDS_TIME 1001
#define IDS_INSERT_DISC 1002
#define IDS_CAPTION 1003
#define IDS_NO_VOLUME_PROGRAM 1004
