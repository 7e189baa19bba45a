// The persistent classes of MWPCOM32.
#include "standins/problem_classes/class_bodies.h"

MWPCOM32_CLASSES(DEFINE_PROBLEM_CLASS)
