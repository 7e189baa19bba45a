// The shell's recycle bin, and the entries made from its items.
#pragma once

#include <functional>
#include <optional>

#include "diagnostics/shell/shell_folder.h"

namespace mw::trash {

struct RecycleEntry {
  char name[MAX_PATH];
  DWORD size;
  char recycledPath[MAX_PATH];
  char formerFolder[MAX_PATH];
  DWORD attributes;
};
static_assert(sizeof(RecycleEntry) == 788);

enum class Links { Included, Skipped };

// Visits an entry for each item that can be read, named in the given SHGDN form, until the visitor answers false.
// False when the recycle bin cannot be listed.
bool ForEachRecycled(HWND owner, DWORD nameForm, Links links, const std::function<bool(const RecycleEntry&)>& visit);

}  // namespace mw::trash
