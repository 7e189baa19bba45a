// The identifiers of faultlog's resources.
#pragma once

#define IDS_ENTRY_CAPTION 110
#define IDS_DETAIL_CAPTION 111
#define IDS_OPERATION_CAPTION 112
