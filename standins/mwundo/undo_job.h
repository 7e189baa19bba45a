// One archive on its way through the undo engine: analysed, perhaps looked at, and undone.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "undo/engine/restore/irestlib.h"

namespace mwundo {

enum ExitCode { kExitDone = 0, kExitFailed = 1, kExitUnusable = 2, kExitNeedsForce = 3 };

// An analysed record. The texts are ready to show.
struct Change {
  std::string kind;
  std::string state;
  std::string name;
  std::string explanation;
  DWORD action;
  DWORD risk;
  bool selected;
  bool appearedSince;
  bool isSystemFile;  // a program module in the Windows folder or a system folder

  // Whether the undo would delete or set back a file that other programs may use.
  bool HitsSystemFile() const {
    return isSystemFile && selected && (action == IRESTLIB_ACTION_DELETE || action == IRESTLIB_ACTION_REPLACE);
  }

  bool NeedsAttention() const { return risk > IRESTLIB_RISK_LOW || appearedSince; }
};

struct Result {
  RestoreCounters counters{};
  DWORD iniEdits = 0;
  std::vector<std::string> failedPaths;
  bool finished = false;

  bool NeedsRestart() const;
  ExitCode Code() const { return finished && counters.failures == 0 ? kExitDone : kExitFailed; }
};

class UndoJob {
 public:
  // Is told of each record before the work on it, and says whether to go on.
  using Progress = std::function<bool(DWORD percent, const char* path)>;

  explicit UndoJob(const std::string& archive, Progress progress = {});
  UndoJob(const UndoJob&) = delete;
  UndoJob& operator=(const UndoJob&) = delete;
  ~UndoJob() { IRESTLIB_CloseHandle(handle_); }

  // The database of shared files is consulted too, unless the user declines it; without an owner for its dialog, only
  // one that has been made already is, since making it needs an answer. Without an owner, the undo of what has
  // appeared or changed since the installation is proposed too, so the caller must warn first. False when the archive
  // cannot be used.
  bool Analyze(HWND owner = nullptr);
  // Whether shared files could not be recognised, because there is no database of them yet.
  bool LacksDatabase() const { return lacksDatabase_; }

  const std::string& Archive() const { return archive_; }
  const ArchiveHeader& Header() const { return header_; }
  std::vector<Change> Changes() const;
  void ShowDetails(HWND owner) const;
  Result Undo();

 private:
  static DWORD WINAPI OnMessage(ProgressMessage* message);
  bool Handle(const ProgressMessage& message);
  void BookLastStep();

  const std::string archive_;
  const Progress progress_;
  ArchiveHeader header_{};
  RestoreContext* handle_ = nullptr;
  bool analysisBegan_ = false;
  bool isUnattended_ = false;
  bool lacksDatabase_ = false;
  Result result_;
  DWORD lastStep_ = 0;  // the code of the last message
  std::string lastPath_;
};

}  // namespace mwundo
