// The Start menu's folders, and PROGMAN.INI with its group files, before and after a watch. A setup of this era has the
// shell make its program group and items through Program Manager's DDE commands, so that the shell's process, which
// nobody watches, writes them; the two listings find what it wrote.
#pragma once

#include <string>
#include <vector>

#include "undo/engine/store/dif_record.h"

namespace undo {

struct Session;

struct ShellEntry {
  std::string path;
  DifFileData data;  // its attributes tell a folder
  std::string copy;  // where the contents of a file are kept; empty when they could not be
};

struct ShellListing {
  std::vector<ShellEntry> entries;    // sorted by path, without regard to case
  std::vector<std::string> unlisted;  // the folders that could not be read
};

/// The common and the per-user Start menu and Programs folders with all that is in them, PROGMAN.INI and the group
/// files that it names or that lie beside it. With a `copyFolder`, every file is copied into it.
ShellListing ListShellFolders(const std::string& copyFolder = {});

/// The listing before the watch, with copies among the session's own files.
void TakeShellSnapshot(Session& session);

/// Compares the listing after the watch with the one before, and leaves the differences as a change log in the work
/// folder, with the earlier versions of the files that were changed or deleted. Reports what it cannot record.
void LogShellChanges(const Session& session);

}  // namespace undo
