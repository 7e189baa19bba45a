// The identifiers of MWMONHKW.rc.
#pragma once

#define IDS_DESCRIPTION 4
