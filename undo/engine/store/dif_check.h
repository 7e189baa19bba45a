// The check that a difference file must pass before any offset in it is believed. Free of Win32.
#pragma once

#include "undo/engine/store/dif_image.h"

namespace undo {

/// True when the chunks fill the file exactly, every reference names a chunk of its own that is large enough, every
/// string ends inside its chunk, and the nodes form trees.
bool IsSound(const DifImage& image);

}  // namespace undo
