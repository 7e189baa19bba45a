// Makes the object that a stored record describes.
#pragma once

#include <memory>

#include "problems/model/persistent_object.h"

// The stream stands after the identifier. Null for an unknown class, a damaged record or short memory.
std::unique_ptr<MwPersistentObject> LoadObjectOfClass(MwStream* stream, const GUID& clsid);
