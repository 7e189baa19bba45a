// Creates and removes the engine's temporary files.
#include "undo/archive/io/temp_file.h"

#include <utility>

#include "support/path.h"

namespace archive {
namespace {

std::string ArchiveMakeTempFile(int16_t failure) {
  char path[MAX_PATH];
  if (!GetTempFileNameA(mw::TempFolder().c_str(), "ECP", 0, path)) throw Error{failure};
  return path;
}

}  // namespace

PendingFile::PendingFile(std::string path, DWORD disposition)
    : path_(std::move(path)),
      file_(ArchiveCreateFile(path_, kExclusiveAccess, disposition)),
      owned_(file_ || disposition == OPEN_EXISTING) {}

PendingFile::~PendingFile() {
  Close();
  if (owned_) DeleteFileA(path_.c_str());
}

void PendingFile::Keep() {
  Close();
  owned_ = false;
}

TempFile::TempFile(OwnFiles& ownFiles, int16_t failure)
    : PendingFile(ArchiveMakeTempFile(failure), OPEN_EXISTING), membership_(ownFiles, Path()) {
  if (!IsOpen()) throw Error{failure};
}

}  // namespace archive
