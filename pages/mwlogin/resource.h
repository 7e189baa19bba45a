// The login page's resources.
#pragma once

#define IDC_LOGIN_CURSOR 101
