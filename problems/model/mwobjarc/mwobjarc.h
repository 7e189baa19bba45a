// mwobjarc: the factory that turns a stored record back into an object of its class.
#pragma once

#include <windows.h>

#include "problems/model/persistent_object.h"

extern "C" {

// Makes an object of the class whose identifier the caller has just read, and loads the rest of its record. The caller
// deletes the object. 0, with `object` not written, for an unknown class, a damaged record or short memory.
int WINAPI MwLoadPersistentObject(MwStream* stream, const GUID* clsid, MwPersistentObject** object);

// Writes the object's record; 0 for NULL.
int WINAPI MwSavePersistentObject(MwStream* stream, MwPersistentObject* object);

}  // extern "C"
