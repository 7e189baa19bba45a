// Lists the shell's folders of program items, and turns two listings into the records of a change log.
#include "undo/engine/monitor/shell_folders.h"

#include <shlobj.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

#include "support/file.h"
#include "support/path.h"
#include "support/text.h"
#include "undo/engine/monitor/session.h"
#include "undo/engine/store/archive_header.h"
#include "undo/engine/store/dif_file.h"
#include "undo/engine/util/dlutil.h"
#include "undo/engine/util/files.h"

namespace undo {
namespace {

// The Start menus hold the Programs folders where Windows keeps them, but a user may have moved those elsewhere.
constexpr int kShellFolders[] = {CSIDL_STARTMENU, CSIDL_PROGRAMS, CSIDL_COMMON_STARTMENU, CSIDL_COMMON_PROGRAMS};
constexpr char kProgramManagerIni[] = "PROGMAN.INI";
constexpr DWORD kGroupsSectionSize = 32 * 1024;
constexpr char kShellLog[] = "shell.dif";

bool IsFolderEntry(const ShellEntry& entry) { return (entry.data.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

bool ComesBefore(const ShellEntry& left, const ShellEntry& right) {
  return mw::CompareNoCase(left.path, right.path) < 0;
}

std::vector<std::string> ShellFolderRoots() {
  std::vector<std::string> roots;
  for (const int folder : kShellFolders) {
    char path[MAX_PATH] = "";
    const int required = 0;
    // Windows 9x without user profiles has no common folders.
    if (DLUTIL_GetSpecialFolder(folder, path, &required) && path[0] != '\0') roots.emplace_back(path);
  }
  std::ranges::sort(
      roots, [](const std::string& left, const std::string& right) { return mw::CompareNoCase(left, right) < 0; });
  std::vector<std::string> outermost;
  for (const std::string& root : roots) {
    if (std::ranges::none_of(outermost, [&](const std::string& outer) { return mw::IsWithin(root, outer); })) {
      outermost.push_back(root);
    }
  }
  return outermost;
}

// The group files that Program Manager keeps, beside it or wherever its INI file says.
std::vector<std::string> ProgramManagerFiles() {
  const std::string windows = mw::WindowsFolder();
  const std::string ini = mw::JoinPath(windows, kProgramManagerIni);
  // Windows 9x keeps what the shell wrote in its profile cache until it is flushed.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());
  std::vector<std::string> files{ini};
  for (const mw::FolderEntry& entry : mw::ListFolder(windows, "*.grp")) {
    files.push_back(mw::JoinPath(windows, entry.name));
  }
  std::string section(kGroupsSectionSize, '\0');
  const DWORD length = GetPrivateProfileSectionA("Groups", section.data(), section.size(), ini.c_str());
  section.resize(std::min<size_t>(length, section.size()));
  for (const std::string_view line : mw::Split(section, '\0')) {
    const size_t equals = line.find('=');
    const std::string_view file = mw::Trim(equals != line.npos ? line.substr(equals + 1) : std::string_view());
    if (!file.empty()) files.push_back(mw::FolderOf(file).empty() ? mw::JoinPath(windows, file) : std::string(file));
  }
  return files;
}

class ShellLister {
 public:
  explicit ShellLister(std::string copyFolder) : copyFolder_(std::move(copyFolder)) {}

  ShellListing List() {
    for (const std::string& root : ShellFolderRoots()) {
      if (const auto found = Find(root); found && IsFolder(*found)) {
        AddEntry(root, *found);
        AddTree(root);
      }
    }
    for (const std::string& file : ProgramManagerFiles()) {
      if (const auto found = Find(file); found && !IsFolder(*found)) AddEntry(file, *found);
    }
    std::ranges::stable_sort(listing_.entries, ComesBefore);
    auto& entries = listing_.entries;
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const ShellEntry& left, const ShellEntry& right) {
                                return mw::SameName(left.path, right.path);
                              }),
                  entries.end());
    return std::move(listing_);
  }

 private:
  static std::optional<WIN32_FIND_DATAA> Find(const std::string& path) {
    WIN32_FIND_DATAA found;
    const mw::SearchHandle search(FindFirstFileA(path.c_str(), &found));
    return search ? std::optional(found) : std::nullopt;
  }

  // A link to a folder elsewhere is the shell's entry, and what it leads to is not.
  static bool IsFolder(const WIN32_FIND_DATAA& found) {
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  }

  void AddEntry(const std::string& path, const WIN32_FIND_DATAA& found) {
    ShellEntry entry{path,
                     {.writeTime = found.ftLastWriteTime,
                      .sizeLow = found.nFileSizeLow,
                      .sizeHigh = found.nFileSizeHigh,
                      .attributes = found.dwFileAttributes,
                      .creationTime = found.ftCreationTime}};
    if (!copyFolder_.empty() && !IsFolderEntry(entry)) {
      const std::string copy = mw::JoinPath(copyFolder_, std::to_string(++copies_));
      if (CopyFileA(path.c_str(), copy.c_str(), FALSE)) entry.copy = copy;
    }
    listing_.entries.push_back(std::move(entry));
  }

  void AddTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    const mw::SearchHandle search(FindFirstFileA(mw::JoinPath(folder, "*").c_str(), &found));
    if (!search) {
      if (!mw::LastErrorIsNotFound()) listing_.unlisted.push_back(folder);
      return;
    }
    do {
      const std::string_view name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = mw::JoinPath(folder, name);
      AddEntry(path, found);
      if (IsFolder(found)) AddTree(path);
    } while (FindNextFileA(search.Get(), &found));
    if (GetLastError() != ERROR_NO_MORE_FILES) listing_.unlisted.push_back(folder);
  }

  std::string copyFolder_;
  unsigned copies_ = 0;
  ShellListing listing_;
};

// The records go into a change log of their own, which the post-processing merges like the client's.
class ShellLog {
 public:
  explicit ShellLog(const Session& session) : session_(session), log_(DifFile::Create()) {
    for (const mw::FolderEntry& entry : mw::ListFolder(session.WorkFolder())) {
      DWORD number = 0;
      const char* end = entry.name.data() + entry.name.size();
      if (std::from_chars(entry.name.data(), end, number).ptr == end) lastBackup_ = std::max(lastBackup_, number);
    }
  }

  void Added(const ShellEntry& now) {
    DifRecord record = RecordOf(MAKEDIF_STATE_ADDED, now);
    record.newData.file = now.data;
    Add(record, now.path);
  }

  void Deleted(const ShellEntry& before) {
    DifRecord record = RecordOf(MAKEDIF_STATE_DELETED, before);
    record.oldData.file = before.data;
    if (IsFolderEntry(before) || Keep(before, record)) Add(record, before.path);
  }

  void Changed(const ShellEntry& before, const ShellEntry& now) {
    DifRecord record = RecordOf(MAKEDIF_STATE_MODIFIED, before);
    record.oldData.file = before.data;
    record.newData.file = now.data;
    if (Keep(before, record)) Add(record, before.path);
  }

  void Save() const {
    ArchiveHeader header{};
    log_->GetHeader(MAKEDIF_HEADER_STATISTICS, header);
    if (header.statistics.liveRecords != 0 && !log_->Save(session_.WorkFile(kShellLog))) {
      session_.ReportUnrecorded("What the shell changed in the Start menu: its log could not be written");
    }
  }

 private:
  static DifRecord RecordOf(DWORD state, const ShellEntry& entry) {
    DifRecord record{state, IsFolderEntry(entry) ? MAKEDIF_TYPE_DIR : MAKEDIF_TYPE_FILE};
    mw::CopyText(record.path, entry.path);
    return record;
  }

  // Moves the copy from before the watch to where the post-processing looks for an earlier version.
  bool Keep(const ShellEntry& before, DifRecord& record) {
    std::string saved;
    do {
      saved = session_.WorkFile(BackupMemberName(++lastBackup_));
    } while (mw::PathExists(saved));
    record.oldData.file.backupNumber = lastBackup_;
    if (!before.copy.empty() && MoveFileA(before.copy.c_str(), saved.c_str())) return true;
    session_.ReportUnrecorded(before.path + ": its earlier version was not saved");
    return false;
  }

  void Add(const DifRecord& record, const std::string& path) {
    if (path.size() >= sizeof record.path || log_->Add(record) != MAKEDIF_OK) {
      session_.ReportUnrecorded(path + ": the shell changed it, and it cannot be recorded");
    }
  }

  const Session& session_;
  std::unique_ptr<DifFile> log_;
  DWORD lastBackup_ = 0;
};

bool IsUnchanged(const ShellEntry& before, const ShellEntry& now) {
  if (IsFolderEntry(before) || IsFolderEntry(now)) return IsFolderEntry(before) == IsFolderEntry(now);
  const DifFileData& old = before.data;
  const DifFileData& data = now.data;
  return CompareFileTime(&old.writeTime, &data.writeTime) == 0 && old.sizeLow == data.sizeLow &&
         old.sizeHigh == data.sizeHigh && old.attributes == data.attributes &&
         (before.copy.empty() || HaveSameContents(before.copy, now.path));
}

}  // namespace

ShellListing ListShellFolders(const std::string& copyFolder) { return ShellLister(copyFolder).List(); }

void TakeShellSnapshot(Session& session) {
  const std::string copies = session.WorkFile(kOwnFolder);
  mw::CreateFolders(copies);
  session.shellBefore = ListShellFolders(copies);
}

void LogShellChanges(const Session& session) {
  const ShellListing& before = session.shellBefore;
  const ShellListing after = ListShellFolders();
  std::set<std::string> unlisted(before.unlisted.begin(), before.unlisted.end());
  unlisted.insert(after.unlisted.begin(), after.unlisted.end());
  for (const std::string& folder : unlisted) {
    session.ReportUnrecorded(folder + ": what the shell changed in it could not be listed");
  }

  ShellLog log(session);
  auto old = before.entries.begin();
  auto now = after.entries.begin();
  while (old != before.entries.end() || now != after.entries.end()) {
    if (now == after.entries.end() || (old != before.entries.end() && ComesBefore(*old, *now))) {
      log.Deleted(*old++);
    } else if (old == before.entries.end() || ComesBefore(*now, *old)) {
      log.Added(*now++);
    } else if (IsFolderEntry(*old) != IsFolderEntry(*now)) {
      log.Deleted(*old++);
      log.Added(*now++);
    } else {
      if (!IsUnchanged(*old, *now)) log.Changed(*old, *now);
      ++old;
      ++now;
    }
  }
  log.Save();
  for (const ShellEntry& entry : before.entries) {
    if (!entry.copy.empty()) DeleteFileA(entry.copy.c_str());
  }
}

}  // namespace undo
