// Changes disks. No disk or part that is opened here for reading is ever created.
#include "undo/archive/disk_set.h"

#include <utility>

#include "support/text.h"
#include "undo/archive/io/disk.h"
#include "undo/archive/io/dos_time.h"
#include "undo/archive/io/names.h"

namespace archive {
namespace {

constexpr std::string_view kLabelPrefix = "PKBACK# ";
constexpr uint32_t kMaxNumberedDisk = 999;
constexpr size_t kDiskDigits = 3;

bool IsNumbered(uint32_t disk) { return disk >= 1 && disk <= kMaxNumberedDisk; }

std::string ThreeDigits(uint32_t disk) { return mw::Format("%03u", disk); }

}  // namespace

DiskSet::DiskSet(Reporter& reporter, std::string path, ArchiveKind kind, FileAccess access)
    : reporter_(reporter), path_(std::move(path)), kind_(kind), access_(access) {}

void DiskSet::Open(DWORD disposition) {
  if (!TryOpen(path_, disposition)) throw Error{kAccessDenied};
}

void DiskSet::Release() {
  file_ = ArchiveFile::Placeholder();
  open_ = false;
}

void DiskSet::Delete() {
  Release();
  DeleteFileA(path_.c_str());
}

void DiskSet::GoToDiskOf(const CentralRecord& record) {
  // Only the first two catalog versions count their disks from 1.
  const uint32_t disk = record.header.diskNumberStart + (kind_ == ArchiveKind::Catalog ? 0u : 1u);
  if (!open_ || disk != disk_) ArchiveChangeDisk(disk);
}

void DiskSet::GoToNextDisk() { ArchiveChangeDisk(disk_ + 1); }

std::string DiskSet::FileName() const { return ToOem(ArchiveBreakName(path_).name); }

DosTime DiskSet::LocalTime(int64_t unixTime) const { return ArchiveFileTimeToDos(UnixToFileTime(unixTime)); }

void DiskSet::ArchiveAskForDisk(uint32_t disk) {
  reporter_.Record().operation = Operation::Indexing;
  Release();
  int16_t failure = kAborted;
  while (IsNumbered(disk) ? reporter_.AskForDisk(static_cast<uint16_t>(disk)) : reporter_.AskForLastDisk()) {
    if (!HasLabelOf(disk)) continue;
    disk_ = disk;
    if (TryOpen(path_, OPEN_EXISTING)) return;
    failure = kAccessDenied;
  }
  throw Error{failure};
}

void DiskSet::ArchiveChangeDisk(uint32_t disk) {
  Release();
  disk_ = disk;
  const bool namedByDisk = kind_ == ArchiveKind::Catalog;
  const std::string path = namedByDisk ? path_.substr(0, path_.size() - kDiskDigits) + ThreeDigits(disk) : path_;
  if (!IsOnRemovableDrive(path_)) {
    if (!TryOpen(path, OPEN_EXISTING)) throw Error{kAccessDenied};
    return;
  }
  while (reporter_.AskForDisk(static_cast<uint16_t>(disk))) {
    // The parts of a catalog set differ by their names; every other set tells its disks apart by their labels.
    const bool rightDisk = namedByDisk || HasLabelOf(disk);
    if (rightDisk && TryOpen(path, OPEN_EXISTING)) return;
  }
  throw Error{kAborted};
}

bool DiskSet::TryOpen(const std::string& path, DWORD disposition) {
  std::optional<ArchiveFile> file = ArchiveCreateFile(path, access_, disposition);
  if (!file) return false;
  file_ = std::move(*file);
  open_ = true;
  return true;
}

// Any disk of the set will do as the last one: only its end record tells whether it is.
bool DiskSet::HasLabelOf(uint32_t disk) const {
  const std::string label = mw::ToUpper(ArchiveGetVolumeLabel(path_));
  if (!label.starts_with(kLabelPrefix)) return false;
  const std::string number = label.substr(kLabelPrefix.size());
  return IsNumbered(disk) ? number == ThreeDigits(disk) : !number.empty();
}

}  // namespace archive
