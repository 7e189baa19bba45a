// The defaults of an install monitoring: its archive, its work folder and its description.
#include "undo/engine/monitor/params.h"

#include <tlhelp32.h>

#include "support/file.h"
#include "support/handle.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "undo/engine/store/archive_header.h"
#include "undo/engine/util/dlutil.h"
#include "undo/engine/util/files.h"
#include "undo/engine/util/path_text.h"

namespace undo {
namespace {

constexpr char kBackupFolderPrefix[] = "VSBACKUP";
constexpr char kChangeLogName[] = "chglog.dif";

bool IsAppending(const MonitorParams& params) { return (params.flags & IMON_FLAG_APPEND) != 0; }

// A front end may call IMonitor_GetDefaults itself before it begins. The archive is then a file although nothing is
// appended, and a second work folder must not be made.
bool IsCompleted(const MonitorParams& params) {
  return params.changeLog[0] != '\0' && mw::FileNameOf(params.tempFolder).starts_with(kWorkFolderPrefix) &&
         mw::IsFolder(params.tempFolder) && (IsAppending(params) || IsEmptyFile(params.archive));
}

bool ProgramExists(const MonitorParams& params) {
  char program[MAX_PATH];
  DLUTIL_GetStringBetweenQuotes(params.program, program, sizeof program);
  return mw::IsFile(program);
}

// A path that was cut would name another file.
template <size_t Size>
bool StoreWhole(char (&field)[Size], const std::optional<std::string>& path) {
  return path && path->size() < Size && mw::CopyText(field, *path);
}

std::optional<std::string> CreateArchive(std::string folder) {
  if (folder.empty()) {
    folder =
        CreateUniqueFolder(WithFinalBackslash(mw::TempFolder()), kBackupFolderPrefix).value_or(mw::CurrentFolder());
  }
  folder = mw::FullPath(folder);
  CreateFoldersAndTellShell(folder);
  return CreateUniqueFile(folder, kArchivePrefix, std::string(".") + kArchiveExtension);
}

bool CompleteArchive(MonitorParams& params) {
  if (!IsAppending(params)) {
    return StoreWhole(params.archive, CreateArchive(params.archive));
  }
  const std::string archive = mw::FullPath(params.archive);
  CreateFoldersAndTellShell(std::string(FolderPart(archive)));
  return params.archive[0] != '\0' && StoreWhole(params.archive, archive);
}

bool CompleteWorkFolder(MonitorParams& params) {
  const std::string beside = mw::FullPath(params.tempFolder[0] != '\0' ? params.tempFolder : params.archive);
  if (!StoreWhole(params.tempFolder, CreateUniqueFolder(beside, kWorkFolderPrefix))) {
    return false;
  }
  char logFolder[MAX_PATH];
  mw::CopyText(logFolder, params.changeLog[0] != '\0' ? params.changeLog : params.tempFolder);
  if (params.changeLog[0] != '\0') {
    DLUTIL_RemoveFileFromPath(logFolder);
  }
  return StoreWhole(params.changeLog, std::string(logFolder) + "\\" + kChangeLogName);
}

// Windows NT 4 has no process list; the answer is then empty.
std::string ProgramOfProcess(DWORD processId) {
  const auto createList =
      mw::SystemCall<decltype(CreateToolhelp32Snapshot)>("kernel32.dll", "CreateToolhelp32Snapshot");
  const auto first = mw::SystemCall<decltype(Process32First)>("kernel32.dll", "Process32First");
  const auto next = mw::SystemCall<decltype(Process32Next)>("kernel32.dll", "Process32Next");
  if (createList == nullptr || first == nullptr || next == nullptr) {
    return {};
  }
  const mw::Handle list(createList(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32 process{};
  process.dwSize = sizeof process;
  for (BOOL found = first(list.Get(), &process); found; found = next(list.Get(), &process)) {
    if (process.th32ProcessID == processId) {
      return mw::ShortPath(process.szExeFile);
    }
  }
  return {};
}

std::string DefaultDescription(const MonitorParams& params) {
  if (params.program[0] == '\0' && params.processId != 0) {
    return ProgramOfProcess(params.processId);
  }
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  char time[MAX_PATH] = "";
  DLUTIL_FileTimeToSZ(&now, time, sizeof time);
  return std::string(params.program) + "(" + time + ")";
}

}  // namespace

DWORD ValidateParams(const MonitorParams& params) {
  if (params.processId == 0 && (params.flags & IMON_FLAG_NOLAUNCH) == 0 && !ProgramExists(params)) {
    return IMON_ERR_PROGRAM;
  }
  if (params.archive[0] != '\0' && !IsCompleted(params)) {
    // An archive that is appended to may be beside its path after a commit that was killed.
    mw::RecoverReplacement(params.archive);
    if (mw::IsFile(params.archive) != IsAppending(params)) {
      return IMON_ERR_ARCHIVE;
    }
    if (!IsAppending(params)) {
      CreateFoldersAndTellShell(params.archive);
    }
  }
  if (params.tempFolder[0] != '\0') {
    CreateFoldersAndTellShell(params.tempFolder);
    if (!mw::IsFolder(params.tempFolder)) {
      return IMON_ERR_TEMP_FOLDER;
    }
  }
  return IMON_PARAMS_VALID;
}

DWORD CompleteParams(MonitorParams& params) {
  if (params.workingFolder[0] == '\0') {
    mw::CopyText(params.workingFolder, mw::CurrentFolder());
  }
  if (params.description[0] == '\0') {
    mw::CopyText(params.description, DefaultDescription(params));
  }
  if (IsCompleted(params)) {
    return IMON_PARAMS_VALID;
  }
  if (!CompleteArchive(params)) {
    return IMON_ERR_ARCHIVE;
  }
  return CompleteWorkFolder(params) ? IMON_PARAMS_VALID : IMON_ERR_TEMP_FOLDER;
}

}  // namespace undo
