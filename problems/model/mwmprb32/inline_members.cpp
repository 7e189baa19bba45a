// Exports the reference copy of the members that the problem classes and the data lists define in their declarations.
#define MW_EXPORT_INLINE_MEMBERS
#include "problems/model/mwmprb32/data_lists.h"
#include "problems/model/problem.h"
