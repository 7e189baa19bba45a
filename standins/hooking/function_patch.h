// Diverts a system function of the current process.
#pragma once

namespace hooking {

// Sends every later call of `function` to `replacement`, for the life of the process; other threads may be running.
// Before that, `*original` receives an address that behaves as `function` did.
//
// Only beginnings that can be moved without decoding the function are accepted: that of a system-call stub, the
// five-byte hot-patch prologue, and the jump of an earlier patch. Anything else gives false and changes nothing.
bool PatchFunction(void* function, void* replacement, void** original);

template <typename Function>
bool PatchFunction(void* function, Function* replacement, Function** original) {
  return PatchFunction(function, reinterpret_cast<void*>(replacement), reinterpret_cast<void**>(original));
}

}  // namespace hooking
