// The identifiers of mwadvlog.rc.
#pragma once

#define IDS_FILE_COPIED 1
#define IDS_INI_ENTRY_CHANGED 2
#define IDS_REGISTRY_CHANGED 3
