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

// A mark is held open without sharing for as long as its recording runs, and only then can nobody else open it.
// Deleting would not tell: Windows 95 and 98 delete a file that is open.
void RemoveIfAbandoned(const std::string& workFolder) {
  const std::string mark = MarkOf(workFolder);
  if (!mw::IsFile(mark)) return;
  std::string archive;
  {
    const mw::File held = mw::File::Open(mark, GENERIC_READ, 0, OPEN_EXISTING);
    if (!held) return;
    const auto size = held.Size();
    archive.resize(size && *size < MAX_PATH ? static_cast<size_t>(*size) : 0);
    archive.resize(held.Read(archive.data(), archive.size()).value_or(0));
  }
  if (!DeleteFileA(mark.c_str())) return;
  mw::RemoveTree(workFolder);
  if (!archive.empty() && IsEmptyFile(archive)) DeleteFileA(archive.c_str());
}

}  // namespace

void ClaimWorkFolder(Session& session) {
  const std::string mark = session.OwnFile(kMark);
  mw::CreateFolders(std::string(mw::FolderOf(mark)));
  mw::File file = mw::File::Open(mark, GENERIC_WRITE, 0, CREATE_ALWAYS);
  if (file && file.Write(session.params.archive)) {
    session.claim = mw::Handle(file.Release());
  } else if (file) {
    // A mark that names no archive, as a full drive leaves it, would let another recording take this one's folder.
    file.Close();
    DeleteFileA(mark.c_str());
  }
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
