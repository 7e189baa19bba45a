// Carries logged line operations out, or takes them back, in a text file that has changed since they were logged.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "standins/mwprbmgr/logged_fix.h"

enum class Direction { Undo, Redo };

// The file's new content, in which every byte outside the lines concerned is as in `present`. Nothing when the records
// of that file do not account for the whole change, or when a line that they name is missing or there twice.
std::optional<std::string> ReplayLineOperations(const std::vector<FixRecord>& records, const FileChange& change,
                                                const std::string& present, Direction direction);
