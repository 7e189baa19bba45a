// Loading the libraries of checks and fixes. They stay loaded, because the problems that they made need their code.
#pragma once

#include <windows.h>

#include <string>

#include "problems/model/problem_dll.h"
#include "standins/mwprbmgr/description.h"

// `name` is a full path, or a base name that is looked for beside the manager first. Null when it cannot be loaded.
HMODULE LoadProblemLibrary(const std::string& name);

// Calls a fix or a condition. False also when its library or its export is missing.
bool CallFixEntry(const EntryName& entry, HWND owner, ProblemElem& problem);
