// One install monitoring, and the table that turns a caller's handle into it.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/change_monitor.h"
#include "support/handle.h"
#include "support/next_start.h"
#include "undo/engine/monitor/imonitor.h"
#include "undo/engine/monitor/shell_folders.h"

namespace undo {

// The folder of OwnFile. The archive engine packs no folder, so what it holds stays out of the archive.
constexpr char kOwnFolder[] = "Recording";

struct Session {
  /// Sends an event and returns the answer; 1 when there is no callback. Any thread may call it.
  DWORD Send(DWORD code, DWORD p1 = 0, DWORD p2 = 0, const char* p3 = nullptr) const;
  void ReportUnrecorded(const std::string& what) const { Send(IMON_EVT_UNRECORDED, 0, 0, what.c_str()); }

  bool Has(DWORD flag) const { return (params.flags & flag) != 0; }
  std::string WorkFolder() const { return params.tempFolder; }
  std::string WorkFile(const std::string& name) const;
  /// In a folder of the work folder that is never packed: the session's own files, which go with the session.
  std::string OwnFile(const std::string& name) const;

  /// Deletes the empty file that reserved the name of a new archive, if nothing has been packed into it.
  void DiscardEmptyArchive() const;

  MonitorParams params{};  // completed
  std::vector<mw::ScheduledMove> scheduledBefore = mw::ScheduledMoves();
  std::atomic<change_monitor::Handle> client = nullptr;
  std::atomic<bool> aborted = false;
  std::atomic<bool> logWasLost = false;
  DWORD firstSnapshot = ERROR_SUCCESS;  // its result; taken before the client starts
  ShellListing shellBefore;             // taken before the client starts
  mw::Handle claim;                     // held open while the work folder is in use, see leftovers.h
  std::atomic<bool> isPostProcessing = false;
};

// The table is locked, and whoever has found a session keeps it alive: a handle may end on one thread while a notice
// or a call is at work on another. Handles are never used twice.

MonitorHandle* AddSession(std::shared_ptr<Session> session);
/// Null for a handle that is not live.
std::shared_ptr<Session> FindSession(MonitorHandle* handle);
/// Ends the handle. Of several threads that try, one gets the session.
std::shared_ptr<Session> TakeSession(MonitorHandle* handle);

}  // namespace undo
