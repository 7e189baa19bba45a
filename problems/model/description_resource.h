// Finds a problem's description resource in a library.
#pragma once

#include <windows.h>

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
