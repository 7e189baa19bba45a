// The difference files that callers of the exports hold. A file's handle is the address of its data area, so it
// changes when the file moves.
#pragma once

#include <memory>

#include "support/system.h"
#include "undo/engine/store/dif_file.h"
#include "undo/engine/store/makedif.h"

namespace undo {

/// Null for a null file.
DifHandle AddOpenFile(std::unique_ptr<DifFile> file);
/// Null for a handle that is not open.
DifFile* FindOpenFile(DifHandle handle);
bool CloseOpenFile(DifHandle handle);

/// Takes a file out of the table while it may move, and enters it again under the handle that it has then. Meanwhile
/// another thread's file may come to lie at its old address.
class MovingFile {
 public:
  explicit MovingFile(DifHandle* handle);
  MovingFile(const MovingFile&) = delete;
  MovingFile& operator=(const MovingFile&) = delete;
  ~MovingFile();

  using Table = std::map<DifHandle, std::unique_ptr<DifFile>>;

  /// Null for a handle that is not open.
  DifFile* Get() const { return entry_ ? entry_.mapped().get() : nullptr; }

 private:
  DifHandle* handle_;
  Table::node_type entry_;
};

/// Runs the body of an export that may add to a file; a bad handle or an exception gives `failure`.
template <typename Body>
DWORD EditOpenFile(DifHandle* handle, DWORD failure, Body body) {
  const MovingFile file(handle);
  return file.Get() == nullptr ? failure : mw::Guarded(failure, [&]() -> DWORD { return body(*file.Get()); });
}

}  // namespace undo
