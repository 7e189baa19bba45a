// Deletes entries, sets their comments, and dates the archive.
#include "undo/archive/adding/edit_entries.h"

#include <algorithm>

#include "support/path.h"
#include "undo/archive/io/dos_time.h"
#include "undo/archive/selection.h"

namespace archive {
namespace {

constexpr size_t kMaxEntryComment = 8191;

}  // namespace

void ArchiveDeleteEntries(Context& context, OpenArchive& archive, const std::string& include,
                          const std::string& exclude, ArchiveDate date) {
  archive.RequireWriteAccess();
  if (include.empty()) throw Error{kNothingToDo};
  const Selection selection(include, exclude, true);
  Rewrite rewrite(context, archive);
  bool deletedAny = false;
  while (const std::optional<Entry> entry = rewrite.NextOldEntry()) {
    if (selection.ArchiveSelect(entry->name)) {
      context.reporter.SetItemName(entry->name);
      context.reporter.Progress();
      deletedAny = true;
    } else {
      rewrite.ArchiveCopyEntry(entry->record);
    }
  }
  if (!deletedAny) throw Error{kNothingToDo};
  rewrite.ArchiveCommitRewrite(date);
}

void SetEntryComments(Context& context, OpenArchive& archive, const std::string& names, const std::string& comment) {
  archive.RequireChangeableKind();
  archive.RequireWriteAccess();
  if (comment.size() > kMaxEntryComment) throw Error{kTextTooLong};
  const std::vector<std::string> patterns = SplitList(mw::FoldCase(WithSlashes(names)));
  if (patterns.empty()) throw Error{kNothingToDo};
  if (archive.File().Size() == 0) throw Error{kFileNotFound};

  Rewrite rewrite(context, archive);
  while (std::optional<Entry> entry = rewrite.NextOldEntry()) {
    const std::string name = mw::FoldCase(entry->name);
    const auto takes = [&](const std::string& pattern) { return ArchiveMatchName(name, pattern); };
    // The flag says that the comment is in UTF-8 as well.
    const bool isUtf8 = entry->record.HasFlag(kFlagUtf8Name);
    if (std::ranges::any_of(patterns, takes)) entry->record.comment = isUtf8 ? ToUtf8(comment) : ToOem(comment);
    rewrite.ArchiveCopyEntry(entry->record);
  }
  rewrite.ArchiveCommitRewrite(ArchiveDate::Now);
}

void DateArchiveByNewestEntry(OpenArchive& archive) {
  archive.RequireChangeableKind();
  archive.RequireWriteAccess();
  std::optional<DosTime> newest;
  EntryWalk walk(archive);
  while (const std::optional<Entry> entry = walk.ArchiveNextEntry()) {
    if (newest < entry->record.Time()) newest = entry->record.Time();
  }
  if (!newest) throw Error{kNothingToDo};
  const std::optional<FILETIME> time = ArchiveDosToFileTime(*newest);
  if (!time || !archive.File().SetLastWrite(*time)) throw Error{kAccessDenied};
}

}  // namespace archive
