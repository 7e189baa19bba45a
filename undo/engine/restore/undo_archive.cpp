// Reading from an undo archive, and rewriting its description.
#include "undo/engine/restore/undo_archive.h"

#include "support/command_line.h"
#include "support/file.h"
#include "support/text.h"
#include "undo/archive/et4.h"
#include "undo/engine/restore/irestlib.h"
#include "undo/engine/restore/work_folder.h"
#include "undo/engine/util/files.h"

namespace undo {
namespace {

constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL;

bool HasSize(const std::string& path, const DifFileData& version) {
  return mw::File::OpenForReading(path).Size() == (uint64_t{version.sizeHigh} << 32 | version.sizeLow);
}

}  // namespace

UndoArchive::UndoArchive(const std::string& path, int32_t mode) { Et4ZipOpen(path.c_str(), mode, &handle_); }

UndoArchive::~UndoArchive() { Et4ZipClose(&handle_); }

bool UndoArchive::ExtractVersion(const DifFileData& version, const std::string& path) {
  const std::string member = BackupMemberName(version.backupNumber);
  if (Et4UnZip(&handle_, nullptr, path.c_str(), member.c_str(), nullptr, "-o -r") != archive::kOk) return false;
  if (!HasSize(path, version) || !SetFileTimes(path, version.creationTime, version.writeTime)) return false;
  // A record without attributes leaves those that the member was packed with.
  const DWORD attributes = version.attributes & kSettableAttributes;
  return attributes == 0 || SetFileAttributesA(path.c_str(), attributes);
}

bool UndoArchive::Store(const std::string& path) {
  return Et4Zip(&handle_, mw::QuoteIfNeeded(path).c_str(), nullptr, "-A -.R -M") == archive::kOk;
}

bool ReadArchiveHeader(const std::string& archive, ArchiveHeader& header) {
  const WorkFolder folder(archive);
  const auto path = folder.Extract(kHeaderMember);
  ArchiveHeader stored{};
  if (!path || mw::File::OpenForReading(*path).Read(&stored, sizeof stored).value_or(0) == 0) return false;
  header = stored;
  mw::CopyText(header.description, mw::FieldText(stored.description));
  mw::CopyText(header.path, mw::FieldText(stored.path));
  return true;
}

DWORD SetArchiveDescription(const std::string& archive, std::string_view description) {
  constexpr size_t kRoom = sizeof ArchiveHeader::description;
  mw::RecoverReplacement(archive);
  if (!mw::IsFile(archive)) return IRESTLIB_ERR_NO_ARCHIVE;
  if (description.size() >= kRoom) return IRESTLIB_ERR_TOO_LONG;

  const WorkFolder folder(archive);
  const auto path = folder.Extract(kHeaderMember);
  auto header = path ? mw::ReadWholeFile(*path) : std::nullopt;
  if (!header || header->size() < sizeof(ArchiveHeader)) return IRESTLIB_ERR_FAILED;
  mw::CopyText(header->data() + offsetof(ArchiveHeader, description), kRoom, description);
  const bool stored = mw::SaveFile(*path, *header) && UndoArchive(archive, archive::kOpenUpdate).Store(*path);
  return stored ? IRESTLIB_OK : IRESTLIB_ERR_FAILED;
}

}  // namespace undo
