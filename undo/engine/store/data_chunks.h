// Moving the data of files, values and entries between a DifRecord and their chunks.
#pragma once

#include "undo/engine/store/dif_image.h"
#include "undo/engine/store/dif_record.h"

namespace undo {

enum class Version { Old, New, Current };

/// Writes `data` into `chunk`, or into a new chunk when that is 0, and returns the chunk. A container has none.
DifOffset WriteData(DifImage& image, DifOffset chunk, Shape shape, Version version, const DifData& data);

/// Fills `data` from `chunk` unless that is 0. A value's bytes come in a GlobalAlloc block of their own.
void ReadData(const DifImage& image, DifOffset chunk, Shape shape, Version version, DifData& data);

/// A value whose bytes stay in the image; zeros for chunk 0.
DifValueData PeekValue(const DifImage& image, DifOffset chunk);

bool HaveSameTypeAndBytes(const DifValueData& first, const DifValueData& second);

}  // namespace undo
