// The memory that a monitor shares with the processes that it watches.
//
// The journal does not list operations. It holds, for every path that a watched process has touched, what was there
// before the first touch; the changes are worked out at the end by comparing that with the disk. So the watched
// processes never wait for the monitor, and a file that is written a thousand times costs one entry.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "standins/capture/wide_files.h"
#include "support/handle.h"

namespace capture {

enum class JournalState : DWORD { Recording, Paused, Over };

// The place of an entry in the journal, which every process maps at another address. 0 means "none".
using JournalOffset = DWORD;

// What was at a path before. The path itself follows the entry.
struct PathEntry {
  JournalOffset previous;
  JournalOffset nextInBucket;
  DWORD hash;
  FileState before;
  DWORD backupNumber;  // 0: no earlier version was saved
  DWORD error;         // why a file could not be saved, or a folder not listed

  std::wstring_view Path() const { return reinterpret_cast<const wchar_t*>(this + 1); }
};

// A process that is, or should have been, watched. Its program's name follows the entry.
struct Member {
  JournalOffset previous;
  DWORD processId;
  HANDLE process;  // in the monitor's process, for waiting and asking; null when it could not be claimed
  HANDLE claim;    // likewise: the named event that tells everybody that the process is watched
  bool guest;      // the monitoring does not wait for its end
  bool entered;    // set by the process itself once its calls are intercepted
  bool ended;      // set by the monitor
  bool installed;  // set by the process itself: its program is one that the watched processes installed
  bool outlived;   // set by the monitor: it still ran when the monitoring ended

  std::wstring_view Name() const { return reinterpret_cast<const wchar_t*>(this + 1); }
};

class Journal {
 public:
  // Both give null on failure. `folder` receives the earlier versions.
  static std::unique_ptr<Journal> Create(std::wstring_view folder, bool followChildren, JournalState state);
  static std::unique_ptr<Journal> Open(const std::string& name);

  const std::string& Name() const { return name_; }
  std::wstring_view Folder() const;
  DWORD MonitorProcessId() const;
  bool FollowsChildren() const;
  JournalState State() const;
  std::wstring BackupPath(DWORD number) const;

  // Notes that something was lost for lack of memory.
  void MarkIncomplete();
  bool IsIncomplete() const;

  // For std::lock_guard. It excludes the threads of all processes, costs no system call while it is free, and is
  // taken over from a thread that died with it. It is not recursive.
  void lock();
  void unlock();
  bool IsLockedByThisThread() const;

  // The rest needs the lock. A journal that is full adds nothing, and marks itself as incomplete.

  void SetState(JournalState state);
  DWORD NextBackupNumber();

  bool HasPath(std::wstring_view path);
  void AddPath(std::wstring_view path, const FileState& before, DWORD backupNumber = 0, DWORD error = 0);
  std::vector<const PathEntry*> Paths();

  // `RetractPaths(mark)` forgets the paths added since `mark = Mark()`, and deletes their earlier versions.
  JournalOffset Mark() const;
  void RetractPaths(JournalOffset mark);

  Member* FindMember(DWORD processId);
  Member* AddMember(DWORD processId, std::wstring_view name, bool guest);
  std::vector<Member*> Members();

 private:
  struct Header;

  Journal(std::string name, mw::Handle section);
  Header& header() const { return *static_cast<Header*>(view_.Get()); }
  bool Commit(DWORD size);
  JournalOffset Allocate(size_t entrySize, std::wstring_view text);
  JournalOffset& Bucket(DWORD hash);

  template <typename Entry>
  Entry* At(JournalOffset offset);
  template <typename Entry>
  std::vector<Entry*> List(JournalOffset last);

  std::string name_;
  mw::Handle section_;
  mw::MappedView view_;
  DWORD committed_ = 0;
};

// The name under which an earlier version is saved.
std::string BackupName(DWORD number);

}  // namespace capture
