// The persistent classes of MWAPPL32.
#include "standins/problem_classes/class_bodies.h"

MWAPPL32_CLASSES(DEFINE_PROBLEM_CLASS)
