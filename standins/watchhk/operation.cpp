// Saves earlier versions, inside the watched process and before its call goes ahead.
#include "standins/watchhk/operation.h"

#include "standins/hooking/native_api.h"
#include "standins/watchhk/native_path.h"
#include "support/system.h"

namespace capture {
namespace {

constexpr DWORD kLastBackupNumber = 99999;

struct Current {
  mw::CriticalSection lock;
  std::shared_ptr<Journal> journal;
};

// Never destroyed: other DLLs still write files after this one has been told that the process ends.
Current& TheCurrent() {
  static auto* const current = new Current;
  return *current;
}

bool IsInside(std::wstring_view path, std::wstring_view folder) {
  return path.size() > folder.size() && path[folder.size()] == L'\\' &&
         Folded(path.substr(0, folder.size())) == Folded(folder);
}

std::wstring RenameTarget(const std::wstring& source, const FILE_RENAME_INFORMATION& target) {
  const std::wstring_view name(target.FileName, target.FileNameLength / sizeof(wchar_t));
  const bool staysInFolder = target.RootDirectory == nullptr && !name.starts_with(L'\\') && !source.empty();
  return staysInFolder ? source.substr(0, source.rfind(L'\\') + 1).append(name)
                       : PathOfName(target.RootDirectory, name);
}

}  // namespace

void SetCurrentJournal(std::shared_ptr<Journal> journal) {
  Current& current = TheCurrent();
  const mw::Lock lock(current.lock);
  current.journal = std::move(journal);
}

std::shared_ptr<Journal> CurrentJournal() {
  Current& current = TheCurrent();
  const mw::Lock lock(current.lock);
  if (current.journal && current.journal->State() == JournalState::Over) current.journal.reset();
  return current.journal && !current.journal->IsLockedByThisThread() ? current.journal : nullptr;
}

Operation::Operation() : journal_(CurrentJournal()) {}

template <typename Work>
void Operation::WhileRecording(Work work) {
  if (journal_ && journal_->State() == JournalState::Recording) Unnoticed(*journal_, work);
}

// False when the recording has stopped in the meantime.
bool Operation::Lock() {
  lock_ = std::unique_lock(*journal_);
  mark_ = journal_->Mark();
  return journal_->State() == JournalState::Recording;
}

bool Operation::IsNews(const std::wstring& path) {
  return !path.empty() && !IsInside(path, journal_->Folder()) && !journal_->HasPath(path);
}

void Operation::Touch(std::wstring path) {
  if (!path.empty() && Lock() && IsNews(path)) {
    path_ = std::move(path);
  } else {
    lock_ = {};
  }
}

bool Operation::IsFirstTouch(const OBJECT_ATTRIBUTES* name) {
  if (name != nullptr && name->ObjectName != nullptr) {
    const std::wstring_view text(name->ObjectName->Buffer, name->ObjectName->Length / sizeof(wchar_t));
    WhileRecording([&] { Touch(PathOfName(name->RootDirectory, text)); });
  }
  return !path_.empty();
}

bool Operation::IsFirstTouch(HANDLE file) {
  WhileRecording([&] { Touch(PathOfHandle(file)); });
  return !path_.empty();
}

void Operation::NoteCreated() {
  WhileRecording([&] { journal_->AddPath(path_, {}); });
}

void Operation::KeepEarlierVersion() {
  WhileRecording([&] { Keep(path_); });
}

void Operation::PrepareRename(HANDLE source, const FILE_RENAME_INFORMATION& target) {
  WhileRecording([&] {
    const std::wstring oldPath = PathOfHandle(source);
    const std::wstring newPath = RenameTarget(oldPath, target);
    if (!Lock()) return;
    Keep(oldPath);
    Keep(newPath);
    if (!oldPath.empty() && !newPath.empty() && ReadFileState(oldPath).kind == FileState::Kind::Folder) {
      KeepContents(oldPath, newPath);
    }
  });
}

NTSTATUS Operation::Finish(NTSTATUS status) {
  if (lock_ && !NT_SUCCESS(status)) WhileRecording([&] { journal_->RetractPaths(mark_); });
  return status;
}

void Operation::Keep(const std::wstring& path) {
  if (!IsNews(path)) return;
  const FileState state = ReadFileState(path);
  if (state.kind == FileState::Kind::File) {
    KeepFile(WithListedName(path), state);
  } else {
    journal_->AddPath(state.kind == FileState::Kind::Folder ? WithListedName(path) : path, state);
  }
}

void Operation::KeepFile(const std::wstring& path, const FileState& state) {
  DWORD error = ERROR_FILE_EXISTS;
  // The folder may hold the versions of an earlier monitoring.
  while (error == ERROR_FILE_EXISTS) {
    const DWORD number = journal_->NextBackupNumber();
    const std::wstring backup = journal_->BackupPath(number);
    if (number > kLastBackupNumber) {
      error = ERROR_TOO_MANY_NAMES;
    } else if (hooking::Native().copyFile(Extended(path).c_str(), Extended(backup).c_str(), TRUE)) {
      journal_->AddPath(path, state, number);
      return;
    } else if (error = GetLastError(); error != ERROR_FILE_EXISTS) {
      Discard(backup);  // A full disk leaves half a copy.
    }
  }
  journal_->AddPath(path, state, 0, error != NO_ERROR ? error : ERROR_WRITE_FAULT);
}

void Operation::KeepContents(const std::wstring& folder, const std::wstring& newFolder) {
  const auto names = ListNames(folder);
  if (!names) {
    journal_->AddPath(folder + L"\\*", {.kind = FileState::Kind::Unknown});
    return;
  }
  for (const std::wstring& name : *names) {
    const std::wstring oldPath = folder + L'\\' + name;
    const std::wstring newPath = newFolder + L'\\' + name;
    Keep(oldPath);
    Keep(newPath);
    if (ReadFileState(oldPath).kind == FileState::Kind::Folder) KeepContents(oldPath, newPath);
  }
}

}  // namespace capture
