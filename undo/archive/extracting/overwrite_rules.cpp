// Compares an entry with the file that it would replace.
#include "undo/archive/extracting/overwrite_rules.h"

#include "undo/archive/formats/extra_field.h"
#include "undo/archive/io/disk.h"
#include "undo/archive/io/dos_time.h"

namespace archive {
namespace {

bool HasLowerVersion(const std::string& path, uint64_t entryVersion, bool orEqual) {
  const std::optional<uint64_t> version = ArchiveFileVersion(path);
  return !version || *version < entryVersion || (orEqual && *version == entryVersion);
}

bool IsNewer(const CentralRecord& record, const FileFacts& existing) {
  const std::optional<FILETIME> entryTime = ArchiveDosToFileTime(record.Time());
  return entryTime && CompareFileTime(&*entryTime, &existing.lastWrite) > 0;
}

}  // namespace

Verdict OverwriteVerdict(const UnzipOptions& options, const CentralRecord& record, const std::string& path,
                         const FileFacts& existing) {
  if (options.overwrite == UnzipOptions::Overwrite::Always) return Verdict::Replace;
  if (options.overwrite == UnzipOptions::Overwrite::Never) return Verdict::Keep;

  const auto version = options.replaceLowerVersion ? ArchiveFindVersionBlock(record.extra) : std::nullopt;
  if (version && HasLowerVersion(path, *version, options.replaceEqualVersion)) return Verdict::Replace;
  if (options.dates != UnzipOptions::Dates::Ignore) return IsNewer(record, existing) ? Verdict::Replace : Verdict::Keep;
  return version ? Verdict::Keep : Verdict::NoRule;
}

}  // namespace archive
