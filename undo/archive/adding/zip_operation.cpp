// Merges the collected files into an archive, and then moves or marks them.
#include "undo/archive/adding/zip_operation.h"

#include <cstring>

#include "undo/archive/adding/collection.h"
#include "undo/archive/adding/edit_entries.h"
#include "undo/archive/adding/entry_writer.h"
#include "undo/archive/io/disk.h"
#include "undo/archive/io/dos_time.h"

namespace archive {
namespace {

using Action = ZipOptions::Action;
using State = CollectedFile::State;

DateSettings CurrentDateSettings() {
  return {static_cast<int>(GetProfileIntA("intl", "iDate", 0)), CurrentDosTime().date};
}

ArchiveDate DateOption(const ZipOptions& options) {
  if (options.keepArchiveDate) return ArchiveDate::Unchanged;
  return options.dateFromNewestEntry ? ArchiveDate::NewestEntry : ArchiveDate::Now;
}

// Builds and commits the new archive.
class Merge {
 public:
  Merge(Context& context, OpenArchive& archive, const ZipOptions& options, NameIndex& index)
      : reporter_(context.reporter),
        options_(options),
        index_(index),
        rewrite_(context, archive),
        writer_(context, rewrite_, options) {}

  // False when a file was skipped.
  bool Run() {
    while (const std::optional<Entry> entry = rewrite_.NextOldEntry()) MergeOldEntry(*entry);
    if (options_.action != Action::Freshen) {
      index_.ForEach([this](CollectedFile& file) {
        if (file.state == State::Waiting) Handle(file, true);
      });
    }
    if (options_.labelDrive) {
      const std::string label = ArchiveGetVolumeLabel(*options_.labelDrive);
      if (!label.empty()) writer_.WriteLabel(label);
    }
    if (rewrite_.EntryCount() == 0 && !skippedAny_) throw Error{kNothingToDo};
    rewrite_.ArchiveCommitRewrite(DateOption(options_));
    return !skippedAny_;
  }

 private:
  void MergeOldEntry(const Entry& entry) {
    if (options_.labelDrive && entry.IsLabel()) return;
    std::optional<CollectedFile> file = entry.IsLabel() ? std::nullopt : index_.ArchiveFindName(entry.name);
    // Of several entries whose names differ only in case, a file replaces just one.
    const bool replaced = file && file->state == State::Waiting && Handle(*file, ShouldReplace(entry, *file));
    if (!replaced) rewrite_.ArchiveCopyEntry(entry.record);
  }

  bool ShouldReplace(const Entry& entry, const CollectedFile& file) {
    if (options_.action != Action::Add) return ArchiveFileTimeToDos(file.facts.lastWrite) > entry.record.Time();
    if (!options_.askBeforeReplacing) return true;
    reporter_.Record().operation = Operation::Zipping;
    reporter_.SetItemName(entry.name);
    return reporter_.AskOverwrite(yesToAll_);
  }

  // Returns whether the file went into the archive.
  bool Handle(CollectedFile& file, bool wanted) {
    const bool written = wanted && writer_.WriteEntry(file);
    if (wanted && !written) skippedAny_ = true;
    file.state = written ? State::Written : State::LeftOut;
    index_.Update(file);
    return written;
  }

  Reporter& reporter_;
  const ZipOptions& options_;
  NameIndex& index_;
  Rewrite rewrite_;
  EntryWriter writer_;
  bool skippedAny_ = false;
  bool yesToAll_ = false;
};

// Deletes a file that is safely in the archive, or clears its archive attribute. False, with the file left alone, when
// it has changed since it was read.
bool FinishSourceFile(const CollectedFile& file, const ZipOptions& options) {
  const char* path = file.path.c_str();
  const std::optional<DWORD> attributes = mw::AttributesOf(file.path);
  if (!attributes) return true;
  const std::optional<FileFacts> now = ArchiveFile(mw::File::OpenForReading(file.path)).Facts();
  if (!now || !now->SameContentAs(file.facts)) return false;

  if (options.moveReadOnly) {
    mw::RemoveFile(file.path);
  } else if (options.move) {
    DeleteFileA(path);
  } else if (*attributes & FILE_ATTRIBUTE_ARCHIVE) {
    SetFileAttributesA(path, *attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  }
  return true;
}

int16_t AddFiles(Context& context, OpenArchive& archive, const char* include, const char* exclude,
                 const ZipOptions& options) {
  archive.RequireWriteAccess();
  if (options.action == Action::Freshen && archive.File().Size() == 0) throw Error{kNothingToDo};

  NameIndex index(context.ownFiles);
  bool complete = true;
  if (options.singleFile) {
    ArchiveCollectOne(context, include, include + std::strlen(include) + 1, index);
  } else {
    complete = ArchiveCollect(context, include, exclude, options, index);
  }
  if (index.IsEmpty()) throw Error{kNothingToDo};

  complete &= Merge(context, archive, options, index).Run();
  if (options.move || options.clearArchiveAttribute) {
    index.ForEach([&](const CollectedFile& file) {
      if (file.state == State::Written && !file.facts.IsFolder()) complete &= FinishSourceFile(file, options);
    });
  }
  return complete ? kOk : kItemsSkipped;
}

}  // namespace

int16_t RunZip(Context& context, OpenArchive& archive, const char* include, const char* exclude, const char* switches) {
  ZipOptions options = ParseZipSwitches(switches, CurrentDateSettings());
  if (options.action != Action::Add) archive.RequireChangeableKind();
  if (options.longNames) archive.UseLongNames();
  options.longNames = archive.LongNames();

  if (options.action == Action::Delete) {
    ArchiveDeleteEntries(context, archive, include, exclude, DateOption(options));
    return kOk;
  }
  if (*include != '\0') return AddFiles(context, archive, include, exclude, options);
  if (!options.dateFromNewestEntry) throw Error{kNoFilesNamed};
  DateArchiveByNewestEntry(archive);
  return kOk;
}

}  // namespace archive
