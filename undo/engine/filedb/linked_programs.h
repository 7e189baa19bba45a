// Asking the file database which other programs use a file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "undo/engine/store/dif_file.h"

namespace undo {

using ProgramList = std::vector<std::string>;

/// The paths of at most `most` programs that use the file, leaving out shortcuts, the temporary files of setups and
/// what `changes` itself records. Nothing when that is not known: there is no database, or it does not answer.
/// One query runs at a time.
std::optional<ProgramList> LinkedPrograms(const std::string& path, DifFile& changes, size_t most);

}  // namespace undo
