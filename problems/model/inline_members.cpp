// Exports the reference copy of the members that the problem classes define in their declarations.
#define MW_EXPORT_INLINE_MEMBERS
#include "problems/model/problem.h"
