// The persistent classes of MWISPC.
#include "standins/problem_classes/class_bodies.h"

MWISPC_CLASSES(DEFINE_PROBLEM_CLASS)
