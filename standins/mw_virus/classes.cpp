// The persistent classes of MW_VIRUS.
#include "standins/problem_classes/class_bodies.h"

MW_VIRUS_CLASSES(DEFINE_PROBLEM_CLASS)
