// The launcher's resources.
#pragma once

#define IDS_DESCRIPTION 1
#define IDS_MENU_TEXT 2
#define IDS_MENU_INFO 3
