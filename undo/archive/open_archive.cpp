// The open modes, and what opening and closing an archive do to its file.
#include "undo/archive/open_archive.h"

#include "undo/archive/formats/directory_builder.h"
#include "undo/archive/io/disk.h"

namespace archive {
namespace {

constexpr int32_t kOpenModeMask = 0x7;

ArchiveKind DetectKind(const std::string& path, int32_t mode) {
  const DWORD share = FILE_SHARE_READ | (mode & kOpenShared ? FILE_SHARE_WRITE : 0);
  auto file = ArchiveCreateFile(path, {GENERIC_READ, share}, OPEN_EXISTING);
  if (!file) throw Error{kAccessDenied};
  const auto kind = ArchiveDetectKind(*file, path);
  if (!kind) throw Error{kUnknownKind};
  return *kind;
}

FileAccess AccessFor(bool writable, int32_t mode) {
  FileAccess access = writable ? kExclusiveAccess : kReadAccess;
  if (mode & kOpenShared) access.share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  return access;
}

}  // namespace

OpenArchive::Plan OpenArchive::ChoosePlan(const std::string& path, int32_t mode) {
  const int32_t request = mode & kOpenModeMask;
  if (request > kOpenCreate) throw Error{kWrongOpenMode};
  // A commit that was killed on Windows 9x may have left the path empty, with both archives beside it.
  mw::RecoverReplacement(path);
  RemoveAbandonedTempFiles();
  if (request == kOpenCreate) return {ArchiveKind::Zip, true, CREATE_ALWAYS};

  const std::optional<FileFacts> facts = FactsOf(path);
  if (request == kOpenOrCreate && (!facts || facts->size < sizeof(EndRecord))) {
    // An archive that only seemed to be missing is not emptied.
    return {ArchiveKind::Zip, true, static_cast<DWORD>(facts ? CREATE_ALWAYS : CREATE_NEW)};
  }
  if (!facts) throw Error{kFileNotFound};

  const ArchiveKind kind = DetectKind(path, mode);
  const bool isZip = kind == ArchiveKind::Zip || kind == ArchiveKind::ShortEndZip;
  if (request == kOpenRead) return {kind};
  if (request == kOpenOrCreate) return {kind, isZip && !(facts->attributes & FILE_ATTRIBUTE_READONLY)};
  if (!isZip && !IsUnixFormat(kind)) throw Error{kNotForThisKind};
  // Whatever opens for update is taken as a ZIP archive. What is none has no directory, so nothing ever changes it.
  return {ArchiveKind::Zip, true};
}

OpenArchive::OpenArchive(Context& context, const std::string& path, int32_t mode)
    : plan_(ChoosePlan(path, mode)),
      longNames_(mode & kOpenLongNames),
      disks_(context.reporter, path, plan_.kind, AccessFor(plan_.writable, mode)) {
  disks_.Open(plan_.disposition);
  try {
    ownFile_.emplace(context.ownFiles, path);
    if (!NeedsWorkFile(plan_.kind)) return;
    context.reporter.SetArchiveName(path);
    workFile_.emplace(context.ownFiles, kAccessDenied);
    ArchiveBuildDirectory(plan_.kind, disks_, workFile_->File());
  } catch (...) {
    if (plan_.Creates()) disks_.Delete();
    throw;
  }
}

OpenArchive::~OpenArchive() {
  if (plan_.Creates() && !HasEntries()) disks_.Delete();
}

void OpenArchive::RequireWriteAccess() const {
  if (!plan_.writable) throw Error{kWrongOpenMode};
  // After a commit that could not open the file again. Taken for an empty archive, it would lose every entry.
  if (!disks_.IsOpen()) throw Error{kAccessDenied};
}

void OpenArchive::RequireChangeableKind() const {
  if (IsMultiPart(plan_.kind)) throw Error{kNotForThisKind};
}

// A file that cannot be read may well have entries, and is not to be deleted on a guess.
bool OpenArchive::HasEntries() {
  if (!disks_.IsOpen()) return true;
  const std::optional<FileFacts> facts = File().Facts();
  return !facts || (facts->size > sizeof(EndRecord) && File().TryRead<uint32_t>(0) != kEndSignature);
}

}  // namespace archive
