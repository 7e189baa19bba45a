// The changes to an archive that need no files. Failures are thrown, and leave the archive as it was.
#pragma once

#include <string>

#include "undo/archive/adding/rewrite.h"

namespace archive {

// Patterns also match in subfolders. Throws kNothingToDo when no entry matches.
void ArchiveDeleteEntries(Context& context, OpenArchive& archive, const std::string& include,
                          const std::string& exclude, ArchiveDate date);

// Patterns are matched against an entry's whole name.
void SetEntryComments(Context& context, OpenArchive& archive, const std::string& names, const std::string& comment);

// Gives the archive file the date of its newest entry. Throws kNothingToDo when it has none.
void DateArchiveByNewestEntry(OpenArchive& archive);

}  // namespace archive
