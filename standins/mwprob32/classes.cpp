// The persistent classes of MWPROB32.
#include "standins/problem_classes/class_bodies.h"

MWPROB32_CLASSES(DEFINE_PROBLEM_CLASS)
