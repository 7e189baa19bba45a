// Undoing the records of files and folders.
#include <windows.h>

#include <shlobj.h>

#include <algorithm>

#include "support/file.h"
#include "support/next_start.h"
#include "support/path.h"
#include "undo/engine/restore/irestlib.h"
#include "undo/engine/restore/steps.h"
#include "undo/engine/util/files.h"

namespace undo {
namespace {

// The shell looks through a folder for each file that it is told of. Of more than these it is told in one notice.
constexpr DWORD kMostDeletionsTold = 100;

// Set for the life of the process once anything has been left to the next start.
bool restartPending = false;

bool Arranged(bool succeeded) {
  restartPending |= succeeded;
  return succeeded;
}

// Lifts a read-only attribute, and puts it back unless the file or folder is on its way out.
class Unprotected {
 public:
  explicit Unprotected(const std::string& path) : path_(path), attributes_(mw::AttributesOf(path).value_or(0)) {
    if (IsReadOnly()) SetFileAttributesA(path_.c_str(), attributes_ & ~FILE_ATTRIBUTE_READONLY);
  }
  Unprotected(const Unprotected&) = delete;
  Unprotected& operator=(const Unprotected&) = delete;
  ~Unprotected() {
    if (IsReadOnly()) SetFileAttributesA(path_.c_str(), attributes_);
  }

  Outcome Gone(Outcome outcome) {
    attributes_ = 0;
    return outcome;
  }

 private:
  bool IsReadOnly() const { return (attributes_ & FILE_ATTRIBUTE_READONLY) != 0; }

  const std::string& path_;
  DWORD attributes_;
};

bool IsGone(const std::string& path) { return !mw::PathExists(path) && mw::LastErrorIsNotFound(); }

}  // namespace

FileSteps::~FileSteps() {
  for (const auto& [folder, deletions] : deletionsByFolder_) {
    if (deletions > kMostDeletionsTold) SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHA, folder.c_str(), nullptr);
  }
}

Outcome FileSteps::Undo(const DifRecord& record) {
  const bool isFolder = record.kind == MAKEDIF_TYPE_DIR;
  switch (record.analysis.action) {
    case IRESTLIB_ACTION_DELETE:
      return isFolder ? RemoveFolder(record.path) : RemoveFile(record.path);
    case IRESTLIB_ACTION_RESTORE:
    case IRESTLIB_ACTION_REPLACE:
      if (!isFolder) return PutBack(record);
      return CreateFoldersAndTellShell(record.path) ? &RestoreCounters::foldersCreated : kFailed;
    default:
      return nullptr;
  }
}

Outcome FileSteps::RemoveFolder(const std::string& path) {
  Unprotected folder(path);
  const bool removed = IsToldSingly(path) ? RemoveFolderAndTellShell(path) : RemoveDirectoryA(path.c_str());
  if (removed || IsGone(path)) return folder.Gone(&RestoreCounters::foldersRemoved);
  if (!restartPending || !EmptiesAtNextStart(path) || !mw::RemoveFolderAtNextStart(path)) return kFailed;
  goingAtNextStart_.insert(mw::FoldCase(path));
  return folder.Gone(&RestoreCounters::folderRemovalsArranged);
}

bool FileSteps::EmptiesAtNextStart(const std::string& folder) const {
  return std::ranges::all_of(mw::ListFolder(folder), [&](const mw::FolderEntry& entry) {
    return goingAtNextStart_.contains(mw::FoldCase(mw::JoinPath(folder, entry.name)));
  });
}

Outcome FileSteps::RemoveFile(const std::string& path) {
  Unprotected file(path);
  const bool deleted = IsToldSingly(path) ? DeleteFileAndTellShell(path) : DeleteFileA(path.c_str());
  if (deleted || IsGone(path)) return file.Gone(&RestoreCounters::filesDeleted);
  if (!mw::IsFile(path) || !Arranged(mw::DeleteAtNextStart(path))) return kFailed;
  goingAtNextStart_.insert(mw::FoldCase(path));
  return file.Gone(&RestoreCounters::fileDeletionsArranged);
}

bool FileSteps::IsToldSingly(const std::string& path) {
  return ++deletionsByFolder_[std::string(mw::FolderOf(path))] <= kMostDeletionsTold;
}

// The current file goes last, so that a full disk or a damaged member never leaves the path empty.
Outcome FileSteps::PutBack(const DifRecord& record) {
  const std::string path = record.path;
  const std::string folder(mw::FolderOf(path));
  const bool replaces = record.analysis.action == IRESTLIB_ACTION_REPLACE;
  // A file that has appeared since the analysis is not one that the user has agreed to lose.
  const bool isTaken = replaces ? mw::IsFolder(path) : mw::PathExists(path);
  if (isTaken || !(mw::IsFolder(folder) || CreateFoldersAndTellShell(folder))) return kFailed;

  // A kill that cut off an earlier try left its side files under names that follow from the path.
  mw::RecoverReplacement(path);
  const std::string earlier = mw::NewVersionPath(path);
  if (archive_.ExtractVersion(record.oldData.file, earlier)) {
    Unprotected current(path);
    if (mw::SwapIn(earlier, path)) {
      return current.Gone(replaces ? &RestoreCounters::filesReplaced : &RestoreCounters::filesBroughtBack);
    }
    // A version that waits for the next start must not look like what a kill left. One in the temporary folder, where
    // no side name fits, does not.
    const bool isBeside = mw::SameName(earlier, mw::ReplacementPath(path));
    const std::string waiting = isBeside ? mw::UnusedPath(folder) : earlier;
    // A move at the next start is a rename, which cannot cross drives.
    const bool sameDrive = mw::SameName(mw::RootOf(mw::FullPath(waiting)), mw::RootOf(mw::FullPath(path)));
    const bool moved = !waiting.empty() && sameDrive && (!isBeside || MoveFileA(earlier.c_str(), waiting.c_str()));
    if (moved && Arranged(mw::MoveAtNextStart(waiting, path))) {
      return current.Gone(&RestoreCounters::fileReplacementsArranged);
    }
    if (isBeside) mw::RemoveFile(waiting);
  }
  mw::RemoveFile(earlier);
  return kFailed;
}

}  // namespace undo
