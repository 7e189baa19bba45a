// The one export of mwsollb.
#include <new>

#include "problems/fixes/mwsollb/solution_list_box.h"

MwSolutionListBox* WINAPI CreateMwSolutionListBox() { return new (std::nothrow) SolutionListBox; }
