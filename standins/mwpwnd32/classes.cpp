// The persistent classes of MWPWND32.
#include "standins/problem_classes/class_bodies.h"

MWPWND32_CLASSES(DEFINE_PROBLEM_CLASS)
