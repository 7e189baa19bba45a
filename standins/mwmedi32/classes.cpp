// The persistent classes of MWMEDI32.
#include "standins/problem_classes/class_bodies.h"

MWMEDI32_CLASSES(DEFINE_PROBLEM_CLASS)
