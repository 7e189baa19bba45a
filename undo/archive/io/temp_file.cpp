// Creates and removes the engine's temporary files.
#include "undo/archive/io/temp_file.h"

#include <utility>

#include "support/file.h"
#include "support/path.h"

namespace archive {
namespace {

constexpr char kTempPrefix[] = "ECP";
constexpr uint64_t kAbandonedAfter = 3600ull * 10'000'000;  // in the 100 ns of a FILETIME

uint64_t Ticks(FILETIME time) { return uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime; }

std::string ArchiveMakeTempFile(int16_t failure) {
  char path[MAX_PATH];
  if (!GetTempFileNameA(mw::TempFolder().c_str(), kTempPrefix, 0, path)) throw Error{failure};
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

void RemoveAbandonedTempFiles() {
  const std::string folder = mw::TempFolder();
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  for (const mw::FolderEntry& entry : mw::ListFolder(folder, std::string(kTempPrefix) + "*.tmp")) {
    if (!entry.IsFolder() && Ticks(entry.writeTime) + kAbandonedAfter < Ticks(now)) {
      DeleteFileA(mw::JoinPath(folder, entry.name).c_str());
    }
  }
}

}  // namespace archive
