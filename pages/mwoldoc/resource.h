// The documents page's resources.
#pragma once

#define IDD_VIDEOS 101
#define IDC_VIDEO_LIST 1001
