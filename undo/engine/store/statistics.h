// Keeping the counters of a difference file.
#pragma once

#include "undo/engine/store/dif_image.h"

namespace undo {

/// Counts a new node under its kind and state, and in the side counts of its folder.
void CountCreation(DifImage& image, const DifNode& node);

void AdjustLiveCount(DifImage& image, int change);

}  // namespace undo
