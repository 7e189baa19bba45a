// The identifiers of mwsnddb.rc.
#pragma once

#define IDS_BUILDING 101
