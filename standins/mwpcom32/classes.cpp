// The persistent classes of MWPCOM32.
#include "standins/problem_classes/class_bodies.h"

MWPCOM32_CLASSES(DEFINE_PROBLEM_CLASS)

// An item, group or function has nothing of its own to compare by, so it matches only itself.
#define DEFINE_LIST_CLASS(Name) \
  int Name::compare(void* key) { return key != this; }

MWPCOM32_LIST_CLASSES(DEFINE_LIST_CLASS)
