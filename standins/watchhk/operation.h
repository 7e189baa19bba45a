// Enters into the journal what an intercepted call is about to change.
#pragma once

#include <windows.h>

#include <winternl.h>

#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "standins/capture/journal.h"

namespace capture {

void SetCurrentJournal(std::shared_ptr<Journal> journal);

// Null when the process is not watched, and for the calls that the capture makes itself.
std::shared_ptr<Journal> CurrentJournal();

// Runs `work` so that the watched program notices nothing: no exception gets out, and the last error is kept.
template <typename Work>
void Unnoticed(Journal& journal, Work work) {
  const DWORD lastError = GetLastError();
  try {
    work();
  } catch (const std::bad_alloc&) {
    journal.MarkIncomplete();
  }
  SetLastError(lastError);
}

// Runs `work(journal)` unnoticed if the process is watched, also during a pause.
template <typename Work>
void WithJournal(Work work) {
  if (const auto journal = CurrentJournal()) Unnoticed(*journal, [&] { work(*journal); });
}

// One intercepted call. If the call touches a path for the first time, the journal stays locked until the operation
// ends, so that no other watched thread sees the disk between the saving and the change. While nothing is being
// recorded, every method does nothing.
class Operation {
 public:
  Operation();

  // Whether the journal has yet to learn of the file. If so, one of the next two methods tells it.
  bool IsFirstTouch(const OBJECT_ATTRIBUTES* name);
  bool IsFirstTouch(HANDLE file);
  void NoteCreated();
  void KeepEarlierVersion();

  // Keeps both ends of a rename and, for a folder, everything in it.
  void PrepareRename(HANDLE source, const FILE_RENAME_INFORMATION& target);

  // Returns `status`. A call that has failed has changed nothing, and leaves no trace in the journal.
  NTSTATUS Finish(NTSTATUS status);

 private:
  template <typename Work>
  void WhileRecording(Work work);
  bool Lock();
  void Touch(std::wstring path);
  bool IsNews(const std::wstring& path);
  void Keep(const std::wstring& path);
  void KeepFile(const std::wstring& path, const FileState& state);
  void KeepContents(const std::wstring& folder, const std::wstring& newFolder);

  std::shared_ptr<Journal> journal_;
  std::unique_lock<Journal> lock_;
  JournalOffset mark_ = 0;
  std::wstring path_;
};

}  // namespace capture
