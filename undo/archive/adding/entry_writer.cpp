// The names, headers and extra fields of new entries.
#include "undo/archive/adding/entry_writer.h"

#include <utility>
#include <vector>

#include "support/text.h"
#include "undo/archive/adding/collection.h"
#include "undo/archive/formats/extra_field.h"
#include "undo/archive/io/disk.h"
#include "undo/archive/io/dos_time.h"
#include "undo/archive/io/names.h"

namespace archive {
namespace {

constexpr uint16_t kVersionMadeBy = 20;
constexpr uint16_t kVersionStored = 10;
constexpr uint16_t kVersionWithoutData = 11;
constexpr DWORD kDosAttributeMask = 0xFF;

struct MethodFields {
  uint16_t versionNeeded;
  uint16_t flags;
  uint16_t method;
};

// By ZipMethod.
constexpr MethodFields kMethodFields[] = {
    {kVersionStored, 0, kMethodStored},
    {kVersionDeflate, kFlagOption1 | kFlagOption2, kMethodDeflated},
    {kVersionDeflate, kFlagOption2, kMethodDeflated},
    {kVersionDeflate, 0, kMethodDeflated},
    {kVersionDeflate, kFlagOption1, kMethodDeflated},
};

// The stored name with each of its components, but not its drive, replaced by the 8.3 form of the path's.
std::string ShortStoredName(const CollectedFile& file) {
  const PathParts stored = ArchiveBreakName(file.storedName);
  const PathParts shortPath = ArchiveBreakName(ArchiveShortPath(file.path));
  const std::string storedText = stored.folder + stored.name;
  const std::string shortText = shortPath.folder + shortPath.name;
  std::vector<std::string_view> shortNames = mw::Split(shortText, '/');
  std::erase_if(shortNames, [](std::string_view name) { return name.find_first_not_of('.') == name.npos; });

  const std::vector<std::string_view> storedNames = mw::Split(storedText, '/');
  std::vector<std::string> names(storedNames.begin(), storedNames.end());
  for (auto name = names.rbegin(); name != names.rend() && !shortNames.empty(); ++name) {
    if (name->empty()) continue;
    *name = shortNames.back();
    shortNames.pop_back();
  }
  return stored.drive + mw::Join(names, "/");
}

void Describe(CentralRecord& record, const PackedData& data, uint64_t size) {
  const MethodFields& method = kMethodFields[static_cast<size_t>(data.method)];
  EntryFields& fields = record.header.fields;
  fields.versionNeeded = method.versionNeeded;
  fields.flags |= method.flags;
  fields.method = method.method;
  fields.crc = data.crc;
  fields.uncompressedSize = static_cast<uint32_t>(size);
  record.header.internalAttributes = data.isText ? kInternalText : 0;
}

}  // namespace

EntryWriter::EntryWriter(Context& context, Rewrite& rewrite, const ZipOptions& options)
    : reporter_(context.reporter),
      rewrite_(rewrite),
      options_(options),
      packer_(context, rewrite.Body(), options.password) {}

bool EntryWriter::WriteEntry(CollectedFile& file) {
  if (file.facts.IsFolder()) {
    WriteWithoutData(RecordFor(file));
    return true;
  }
  // The open file has the say: it may have changed since it was collected.
  std::optional<ArchiveFile> source = ArchiveCreateFile(file.path, kReadAccess, OPEN_EXISTING);
  const std::optional<FileFacts> facts = source ? source->Facts() : std::nullopt;
  if (!facts || facts->size >= kFileSizeLimit) return false;
  file.facts.size = facts->size;
  file.facts.lastWrite = facts->lastWrite;

  CentralRecord record = RecordFor(file);
  BeginEntry(record);
  const std::optional<PackedData> data = packer_.Pack(*source, *facts, options_.method);
  if (!data) {
    rewrite_.Body().CutTo(record.header.localHeaderOffset);
    return false;
  }
  Describe(record, *data, facts->size);
  FinishEntry(record);
  return true;
}

void EntryWriter::WriteLabel(const std::string& label) {
  CentralRecord record;
  record.name = ToOem(label);
  record.SetTime(CurrentDosTime());
  record.header.externalAttributes = kAttributeLabel;
  WriteWithoutData(record);
}

CentralRecord EntryWriter::RecordFor(const CollectedFile& file) const {
  if (file.storedName.size() > kMaxNameLength) throw Error{kTextTooLong};
  CentralRecord record;
  record.SetTime(ArchiveFileTimeToDos(file.facts.lastWrite));
  record.header.externalAttributes = file.facts.attributes & kDosAttributeMask & ~options_.droppedAttributes;
  if (options_.versionBlocks) record.extra = MakeVersionBlock(ArchiveFileVersion(file.path).value_or(0));

  record.name = ToOem(options_.longNames ? file.storedName : StorableUpperCase(file.storedName));
  if (options_.longNames && !options_.storeLongNames) {
    const std::string longPath = std::exchange(record.name, ToOem(ShortStoredName(file)));
    if (record.name != longPath) record.extra += MakeLongNameBlock(longPath);
  }
  return record;
}

// The header is written again once the sizes and the CRC are known.
void EntryWriter::BeginEntry(CentralRecord& record) {
  if (record.name.size() > kMaxNameLength) throw Error{kTextTooLong};
  reporter_.Record().operation = Operation::Zipping;
  reporter_.SetItemName(FromOem(record.name));
  record.header.versionMadeBy = kVersionMadeBy;
  record.header.fields.flags = options_.password.empty() ? 0 : kFlagEncrypted;
  record.header.localHeaderOffset = rewrite_.EndOfBody();
  ArchiveWriteBlock(rewrite_.Body(), LocalHeaderBytes(record));
  dataStart_ = rewrite_.EndOfBody();
}

void EntryWriter::FinishEntry(CentralRecord& record) {
  record.header.fields.compressedSize = rewrite_.EndOfBody() - dataStart_;
  rewrite_.Body().Overwrite(record.header.localHeaderOffset, LocalHeaderBytes(record));
  rewrite_.AddRecord(record);
}

void EntryWriter::WriteWithoutData(CentralRecord record) {
  record.header.fields.versionNeeded = kVersionWithoutData;
  BeginEntry(record);
  packer_.PackNothing();
  FinishEntry(record);
}

}  // namespace archive
