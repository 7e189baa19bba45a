// Both fault drivers. They do not run in kernel mode: each fault is the matching exception in the calling process.
#include <windows.h>

#include <utility>

#include "interfaces/fault_drivers.h"

namespace {

constexpr std::pair<DWORD, DWORD> kExceptions[] = {
    {FAULT_DIVIDE, EXCEPTION_INT_DIVIDE_BY_ZERO},   {FAULT_OPCODE, EXCEPTION_ILLEGAL_INSTRUCTION},
    {FAULT_STACK, EXCEPTION_STACK_OVERFLOW},        {FAULT_PAGE, EXCEPTION_ACCESS_VIOLATION},
    {FAULT_PROTECTION, EXCEPTION_PRIV_INSTRUCTION}, {FAULT_BOUNDS, EXCEPTION_ARRAY_BOUNDS_EXCEEDED},
};

}  // namespace

extern "C" BOOL WINAPI Control(HANDLE, DWORD code, void*, DWORD, void*, DWORD, DWORD*, OVERLAPPED*) {
  for (const auto& [fault, exception] : kExceptions) {
    if (fault == code) RaiseException(exception, 0, 0, nullptr);
  }
  SetLastError(ERROR_INVALID_FUNCTION);
  return FALSE;
}
