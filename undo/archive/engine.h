// The archive engine: the table of open archives and what their operations share.
#pragma once

#include <windows.h>

#include <list>
#include <string_view>

#include "undo/archive/context.h"
#include "undo/archive/open_archive.h"

namespace archive {

// Failures are thrown as Error or std::bad_alloc.
class Engine {
 public:
  // The one engine of the process.
  static Engine& Instance();

  HANDLE Open(std::string_view name, int32_t mode);

  // Does nothing for an unknown handle.
  void Close(HANDLE handle);

  // Null when the handle belongs to no open archive.
  OpenArchive* ArchiveFindOpen(HANDLE handle);

  Context& Shared() { return context_; }

 private:
  void FreeBuffersWhenIdle();

  Context context_;
  std::list<OpenArchive> archives_;
};

}  // namespace archive
