// The mark names the archive of its recording, for whoever finds it abandoned.
#include "undo/engine/monitor/leftovers.h"

#include "support/file.h"
#include "support/path.h"
#include "undo/engine/store/archive_header.h"
#include "undo/engine/util/files.h"

namespace undo {
namespace {

constexpr char kMark[] = "owner";

std::string MarkOf(const std::string& workFolder) { return mw::JoinPath(mw::JoinPath(workFolder, kOwnFolder), kMark); }

// Whoever deletes the mark of a folder owns what is left there; a mark that is held open cannot be deleted.
void RemoveIfAbandoned(const std::string& workFolder) {
  const std::string mark = MarkOf(workFolder);
  if (!mw::IsFile(mark)) return;
  const std::string archive = mw::ReadWholeFile(mark).value_or("");
  if (!DeleteFileA(mark.c_str())) return;
  mw::RemoveTree(workFolder);
  if (!archive.empty() && IsEmptyFile(archive)) DeleteFileA(archive.c_str());
}

}  // namespace

void ClaimWorkFolder(Session& session) {
  const std::string mark = session.OwnFile(kMark);
  mw::CreateFolders(std::string(mw::FolderOf(mark)));
  // Others may read it, so that they can tell which archive is meant once it is abandoned.
  mw::File file = mw::File::Open(mark, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
  if (file && file.Write(session.params.archive)) session.claim = mw::Handle(file.Release());
}

void ReleaseWorkFolder(Session& session) {
  session.claim = mw::Handle();
  mw::RemoveTree(session.WorkFile(kOwnFolder));
}

void RemoveLeftovers(const Session& session) {
  const std::string folder(mw::FolderOf(session.WorkFolder()));
  for (const mw::FolderEntry& entry : mw::ListFolder(folder, std::string(kWorkFolderPrefix) + "*")) {
    const std::string path = mw::JoinPath(folder, entry.name);
    if (entry.IsFolder() && !mw::SameName(path, session.WorkFolder())) RemoveIfAbandoned(path);
  }
}

}  // namespace undo
