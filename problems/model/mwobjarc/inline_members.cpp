// Exports the reference copy of the members that the classes which the factory makes define in their declarations.
#define MW_EXPORT_INLINE_MEMBERS
#include "interfaces/problem_classes.h"
#include "problems/fixes/mwconflc/driver_problem.h"
