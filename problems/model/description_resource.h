// Finds a problem's description resource in a library.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "problems/model/problem_description.rh"
#include "support/system.h"

// Valid while the library is loaded; empty when it has no such resource.
inline std::string_view ProblemDescriptionBytes(HMODULE library, int problemId) {
  if (!library || problemId <= 0 || problemId > MAXWORD) return {};
  return mw::LoadBytes(MAKEINTRESOURCEA(PROBLEM_DESCRIPTION), MAKEINTRESOURCEA(problemId), library);
}

// The first text of a description.
inline std::string_view ProblemTitleOf(std::string_view description) {
  return description.substr(0, description.find('\0'));
}

// The library, of those loaded in this process, that holds the description resource of that problem, or NULL. It walks
// the address space, because Windows 9x and NT 4 have no call in common that lists a process's modules.
inline HMODULE FindProblemLibrary(int problemId) {
  MEMORY_BASIC_INFORMATION region;
  for (uintptr_t address = 0; VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region);) {
    const auto candidate = static_cast<HMODULE>(region.AllocationBase);
    const bool beginsAllocation = region.State == MEM_COMMIT && region.BaseAddress == region.AllocationBase;
    char path[MAX_PATH];
    if (beginsAllocation && GetModuleFileNameA(candidate, path, sizeof path) &&
        !ProblemDescriptionBytes(candidate, problemId).empty()) {
      return candidate;
    }
    const uintptr_t next = address + region.RegionSize;
    if (next <= address) break;
    address = next;
  }
  return nullptr;
}
