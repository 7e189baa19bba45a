// Exports the reference copy of the members that the classes which the factory makes, and the list elements of
// MWPCOM32, define in their declarations.
#define MW_EXPORT_INLINE_MEMBERS
#include "interfaces/problem_classes.h"
#include "problems/fixes/mwconflc/driver_problem.h"
#include "problems/model/mwmprb32/data_lists.h"
