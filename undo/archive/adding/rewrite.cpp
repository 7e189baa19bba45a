// Builds the new archive and commits it.
#include "undo/archive/adding/rewrite.h"

#include "support/path.h"
#include "undo/archive/io/disk.h"
#include "undo/archive/io/dos_time.h"

namespace archive {

Rewrite::Rewrite(Context& context, OpenArchive& archive)
    : reporter_(context.reporter),
      archive_(archive),
      body_(context.ownFiles),
      directoryFile_(context.ownFiles),
      directory_(directoryFile_.File()) {
  if (archive.File().Size() == 0) return;
  oldEntries_.emplace(archive);
  // The engine cannot write the short end record.
  if (archive.Kind() == ArchiveKind::ShortEndZip) throw Error{kNotForThisKind};
  comment_ = ArchiveReadComment(archive.File(), oldEntries_->Location());
}

std::optional<Entry> Rewrite::NextOldEntry() {
  if (!oldEntries_) return std::nullopt;
  std::optional<Entry> entry = oldEntries_->ArchiveNextEntry();
  if (entry) ++oldEntriesSeen_;
  // A directory that shows fewer entries than it declares is damaged, and rewriting it would drop the others for good.
  if (!entry && oldEntriesSeen_ < oldEntries_->Location().declaredEntries) throw Error{kDamaged};
  return entry;
}

void Rewrite::ArchiveCopyEntry(CentralRecord record) {
  const uint32_t newOffset = EndOfBody();
  const uint64_t size = LocalEntrySize(archive_.File(), record);
  ArchiveCopyBytes(reporter_, archive_.File(), record.header.localHeaderOffset, size, Body());
  record.header.localHeaderOffset = newOffset;
  AddRecord(record);
}

uint32_t Rewrite::EndOfBody() {
  // The offsets of a ZIP archive have 32 bits.
  if (Body().Written() >= UINT32_MAX) throw Error{kWriteFailed};
  return static_cast<uint32_t>(Body().Written());
}

void Rewrite::AddRecord(const CentralRecord& record) {
  if (EntryCount() == kMaxEntries) throw Error{kTooManyEntries};
  directory_.Add(record);
  if (newest_ < record.Time()) newest_ = record.Time();
}

void Rewrite::ArchiveCommitRewrite(ArchiveDate date) {
  AppendDirectory();
  const std::optional<FILETIME> time = TimeFor(date);
  PendingFile fresh(MoveBesideArchive(), OPEN_EXISTING);
  if (!fresh.IsOpen() || (time && !fresh.File().SetLastWrite(*time))) throw Error{kAccessDenied};
  if (!fresh.File().Flush()) throw Error{kWriteFailed};
  fresh.Close();

  archive_.Disks().Release();
  const bool swapped = mw::SwapIn(fresh.Path(), archive_.Path());
  if (swapped) fresh.Keep();
  archive_.Disks().Open(OPEN_EXISTING);
  if (!swapped) throw Error{kAccessDenied};
}

void Rewrite::AppendDirectory() {
  const EndRecord end{.directoryOffset = EndOfBody()};
  ArchiveFile& records = directoryFile_.File();
  ArchiveCopyBytes(reporter_, records, 0, records.Written(), Body());
  ArchiveWriteBlock(Body(), directory_.EndRecordBytes(comment_, end));
}

std::optional<FILETIME> Rewrite::TimeFor(ArchiveDate date) {
  if (date == ArchiveDate::Now || (date == ArchiveDate::NewestEntry && !newest_)) return std::nullopt;
  if (date == ArchiveDate::Unchanged) {
    if (const auto facts = archive_.File().Facts()) return facts->lastWrite;
  } else if (const auto time = ArchiveDosToFileTime(*newest_)) {
    return time;
  }
  throw Error{kAccessDenied};
}

std::string Rewrite::MoveBesideArchive() {
  const bool changesDrive = !mw::SameName(mw::RootOf(body_.Path()), mw::RootOf(archive_.Path()));
  // The old archive's room does not count: it stays until the new one is whole.
  const auto room = changesDrive ? ArchiveFreeSpace(archive_.Path()) : std::nullopt;
  if (room && *room < Body().Written()) throw Error{kWriteFailed};

  std::string beside = mw::ReplacementPath(archive_.Path());
  body_.Close();
  // Where no name beside the archive fits, the new one goes in from where it was built.
  if (beside.empty()) return body_.Path();
  if (MoveFileA(body_.Path().c_str(), beside.c_str())) return beside;
  const DWORD error = GetLastError();
  // A move to another drive can leave a part of its copy behind.
  if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) DeleteFileA(beside.c_str());
  throw Error{error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? kWriteFailed : kAccessDenied};
}

}  // namespace archive
