// In place of the shared arena of Windows 9x, where one patch holds for every process: a message hook carries the
// interceptor and its patch into each program that takes a message.
#pragma once

#include "interfaces/dlkernel.h"

namespace dlkernel {

bool CopyIntoCode(void* destination, const void* source, DWORD size);

// Spreads the bytes that `patch` has in this process, until the calling thread ends or StopSpreading is called.
// `interceptor` is any address in the library to which they lead.
bool StartSpreading(CodeRange patch, const void* interceptor);
void StopSpreading();

}  // namespace dlkernel
