// The walk of Et4UnZip: what happens to each entry, and what is reported about it.
#include "undo/archive/extracting/extraction.h"

#include "undo/archive/entry_walk.h"
#include "undo/archive/extracting/entry_data.h"
#include "undo/archive/extracting/output_file.h"
#include "undo/archive/extracting/overwrite_rules.h"
#include "undo/archive/extracting/taken_names.h"
#include "undo/archive/io/disk.h"
#include "undo/archive/io/dos_time.h"
#include "undo/archive/selection.h"

namespace archive {
namespace {

constexpr DWORD kRestoredAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NORMAL;

bool SetAttributes(const std::string& path, DWORD attributes) {
  return SetFileAttributesA(path.c_str(), attributes) ||
         SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_NORMAL);
}

class Extraction {
 public:
  Extraction(Context& context, OpenArchive& archive, const ExtractRequest& request)
      : context_(context),
        reporter_(context.reporter),
        archive_(archive),
        request_(request),
        options_(request.options),
        destination_(AsFolder(request.folder)) {}

  int16_t Run() {
    if (options_.longNames) archive_.UseLongNames();
    reporter_.Record().operation = options_.testOnly ? Operation::Testing : Operation::Unzipping;
    HandleSelected();
    reporter_.CheckAbort();
    if (skippedAny_) return kItemsSkipped;
    return handledAny_ ? kOk : kNothingToDo;
  }

 private:
  void HandleSelected() {
    const Selection selection(request_.include, request_.exclude, true);
    EntryWalk walk(archive_);
    const auto handleNext = [&] {
      const std::optional<Entry> entry = walk.ArchiveNextEntry();
      if (entry && selection.ArchiveSelect(entry->name) && IsWanted(*entry)) Handle(*entry);
      return entry.has_value();
    };
    const auto candidates = archive_.Index() ? archive_.Index()->Candidates(request_.include, walk) : std::nullopt;
    if (!candidates) {
      while (handleNext()) continue;
      return;
    }
    for (const uint64_t position : *candidates) {
      walk.MoveTo(position);
      handleNext();
    }
  }

  bool IsWanted(const Entry& entry) const {
    if (options_.testOnly) return true;
    if (entry.IsFolder()) return options_.folders;
    if (entry.IsLabel()) return options_.restoreLabel;
    return !context_.ownFiles.Contains(OutputPath(entry));
  }

  std::string OutputPath(const Entry& entry) const {
    if (!request_.outputName.empty()) return WithBackslashes(request_.outputName);
    PathParts parts = ArchiveBreakName(entry.IsFolder() ? AsFolder(entry.name) : entry.name);
    const std::string start = (options_.useDrive ? parts.drive : "") + destination_;
    // A stored path is taken from the root only straight after its own drive.
    const bool followsOwnDrive = !start.empty() && destination_.empty();
    if (!followsOwnDrive && parts.folder.starts_with('/')) parts.folder.erase(0, 1);
    return WithBackslashes(start + (options_.folders ? parts.folder : "") + parts.name);
  }

  void Handle(const Entry& entry) {
    handledAny_ = true;
    const std::string item = options_.testOnly ? entry.name : OutputPath(entry);
    Describe(entry.record, item);
    // An entry that cannot be a file here is refused on its own, and the others still come out.
    const bool nameMakesPath = !options_.testOnly && !entry.IsLabel() && request_.outputName.empty();
    if (nameMakesPath && IsTooLongForPath(entry)) return Refuse(kTextTooLong);
    if (nameMakesPath && !IsSafeEntryPath(entry.name, options_.useDrive)) return Refuse(kAccessDenied);

    EntrySource source(archive_, entry.record);
    if (!source.ReachData()) return Refuse(kCrcMismatch);
    if (!source.ArchiveCheckPassword(options_.password)) return Refuse(kWrongPassword);
    if (entry.IsFolder() || entry.IsLabel()) return HandleWithoutData(entry, item);
    if (!CanDecode(archive_.Kind(), entry.record)) return Refuse(kUnknownMethod);
    if (!options_.testOnly) return ExtractFile(entry, source, item);

    reporter_.Progress();
    if (!ArchiveExtractData(context_, archive_.Kind(), entry.record, source, nullptr)) Refuse(kCrcMismatch);
  }

  // The part of the name that the output path is made of.
  bool IsTooLongForPath(const Entry& entry) const {
    const size_t used = options_.folders ? entry.name.size() : ArchiveBreakName(entry.name).name.size();
    return used > kMaxNameLength;
  }

  void Describe(const CentralRecord& record, const std::string& item) {
    const EntryFields& fields = record.header.fields;
    const ArchiveKind kind = archive_.Kind();
    const bool isStream = kind == ArchiveKind::Gzip || kind == ArchiveKind::Compress;
    reporter_.SetItemName(item);
    CPrintRecord& report = reporter_.Record();
    report.methodCode = isStream ? kMethodDeflated : ArchiveMethodCode(fields.method, fields.flags);
    report.itemSize = kind == ArchiveKind::Compress ? fields.compressedSize : fields.uncompressedSize;
    report.itemDone = 0;
    report.packedSize = fields.compressedSize;
    reporter_.Extended().dosDate = fields.date;
    reporter_.Extended().dosTime = fields.time;
  }

  void HandleWithoutData(const Entry& entry, const std::string& path) {
    if (options_.testOnly) return;
    if (entry.IsFolder()) {
      MakeFoldersOf(path);
      return;
    }
    if (!ArchiveSetVolumeLabel(destination_, entry.name)) skippedAny_ = true;
  }

  void ExtractFile(const Entry& entry, EntrySource& source, const std::string& path) {
    // Whatever the answers and switches say of the files that were there before, another entry's file is not replaced.
    if (taken_.IsTaken(path)) return Refuse(kAccessDenied);
    const std::optional<FileFacts> existing = FactsOf(path);
    if (!existing && options_.dates == UnzipOptions::Dates::Freshen) return reporter_.Skipped();
    if (existing && !WantsReplacing(entry.record, path, *existing)) return;

    reporter_.Progress();
    // The destination too, which need not exist yet.
    if (!existing && !MakeFoldersOf(path)) return;
    if (existing && IsProtected(*existing)) return SkipUnwritable();
    OutputFile output(path, existing);
    if (!output.File()) return SkipUnwritable();
    WriteOutput(entry.record, source, output, path);
  }

  // The destination and an output name are the caller's: when they cannot be made, nothing can come out. A folder of
  // an entry's own path fails for that entry alone.
  bool MakeFoldersOf(const std::string& path) {
    if (CreateFoldersOf(path)) return true;
    if (!request_.outputName.empty() || !CreateFoldersOf(destination_)) throw Error{kFolderFailed};
    Refuse(kFolderFailed);
    return false;
  }

  bool IsProtected(const FileFacts& existing) const {
    return existing.IsReadOnly() && options_.readOnly != UnzipOptions::ReadOnly::Replace;
  }

  bool WantsReplacing(const CentralRecord& record, const std::string& path, const FileFacts& existing) {
    const Verdict verdict = OverwriteVerdict(options_, record, path, existing);
    if (verdict == Verdict::Keep) return false;
    // Where a rule has spoken, nobody is asked about a file that would not be replaced anyway.
    const bool mustAsk = verdict == Verdict::NoRule || !IsProtected(existing);
    if (mustAsk && !reporter_.AskOverwrite(yesToAll_)) return false;
    return !existing.IsReadOnly() || options_.readOnly != UnzipOptions::ReadOnly::Keep;
  }

  void WriteOutput(const CentralRecord& record, EntrySource& source, OutputFile& output, const std::string& path) {
    const bool intact = ArchiveExtractData(context_, archive_.Kind(), record, source, output.File());
    const bool hasStamps = archive_.Kind() != ArchiveKind::Compress;
    const std::optional<FILETIME> time = ArchiveDosToFileTime(record.Time());
    const bool dated = !hasStamps || (time && output.File()->SetLastWrite(*time));
    if (!output.Finish()) {
      if (!options_.skipQuietly) throw Error{kAccessDenied};
      return SkipUnwritable();
    }
    taken_.Take(path);
    const DWORD attributes = record.DosAttributes() & kRestoredAttributes & ~options_.droppedAttributes;
    if (!dated || (hasStamps && !SetAttributes(path, attributes | FILE_ATTRIBUTE_ARCHIVE))) throw Error{kAccessDenied};
    if (!intact) Refuse(kCrcMismatch);
  }

  void SkipUnwritable() {
    if (!options_.skipQuietly) reporter_.Notice(kAccessDenied);
    reporter_.Skipped();
    skippedAny_ = true;
  }

  void Refuse(int16_t reason) {
    reporter_.Notice(reason);
    skippedAny_ = true;
  }

  Context& context_;
  Reporter& reporter_;
  OpenArchive& archive_;
  const ExtractRequest& request_;
  const UnzipOptions& options_;
  const std::string destination_;
  bool handledAny_ = false;
  bool skippedAny_ = false;
  bool yesToAll_ = false;
  TakenNames taken_;
};

}  // namespace

int16_t ExtractEntries(Context& context, OpenArchive& archive, const ExtractRequest& request) {
  return Extraction(context, archive, request).Run();
}

}  // namespace archive
