// Reads, writes and deletes single registry values. Every call opens and closes its key, and fails without a message.
#pragma once

#include <windows.h>

// As a name for reading or writing, these two characters stand for the key's default value.
inline constexpr char kDefaultValueName[] = "\\0";

extern "C" {

// The key must exist. A name is cut to 255 characters.
BOOL WINAPI mwSetRegistryValue(HKEY root, const char* subkey, const char* name, DWORD type, const void* data,
                               DWORD size);

// FALSE also when the data does not fit the buffer. `type` may be null.
BOOL WINAPI mwGetRegistryValue(HKEY root, const char* subkey, const char* name, DWORD* type, void* buffer, DWORD size);

// Takes the name as it is, kDefaultValueName too.
BOOL WINAPI mwRemoveRegistryValue(HKEY root, const char* subkey, const char* name);
}
