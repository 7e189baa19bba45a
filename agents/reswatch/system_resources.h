// Measuring what is free.
#pragma once

#include "agents/reswatch/thresholds.h"

namespace reswatch {

// Only Windows 9x has the three resources, in its 16-bit USER; they are asked for when one of them is enabled.
Measurements Measure(const ResourceThresholds& thresholds);

}  // namespace reswatch
