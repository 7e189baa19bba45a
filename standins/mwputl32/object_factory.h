// The stream's way to the factory of persistent objects.
#pragma once

#include "problems/model/persistent_object.h"

// As MwLoadPersistentObject of mwobjarc; 0 also when that library is missing.
int LoadWithFactory(MwStream* stream, const GUID& clsid, MwPersistentObject** object);
