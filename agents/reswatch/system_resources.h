// Measuring what is free.
#pragma once

#include "agents/reswatch/thresholds.h"

namespace reswatch {

// Only Windows 9x has the three resources, in its 16-bit USER; they are asked for when one of them is enabled. The
// calls that reach 16-bit USER come from KERNEL32, or from a DLL "kernel16.dll" beside the program that stands in for
// it.
Measurements Measure(const ResourceThresholds& thresholds);

}  // namespace reswatch
