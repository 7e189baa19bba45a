// The identifiers of undopage's resources.
#pragma once

#define IDS_UNDO_DONE 3
#define IDS_UNDO_FAILED 4
#define IDS_REDO_DONE 5
#define IDS_REDO_FAILED 6
#define IDS_REMOVE_FAILED 7
