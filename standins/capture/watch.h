// One monitoring, as the monitor's process sees it.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "interfaces/watchsrv.h"
#include "standins/capture/journal.h"
#include "standins/capture/outcome.h"
#include "support/handle.h"

namespace capture {

// Used by one thread at a time.
class Watch {
 public:
  // Null when the process cannot be entered. When the watched processes have ended, the request's notice routine is
  // queued to the calling thread.
  static std::unique_ptr<Watch> Start(DWORD id, const watchsrv::MonitorStartRequest& request);
  ~Watch();

  // False once the monitoring is finished. Children that are started during a pause are followed all the same.
  bool Pause();
  bool Resume();

  // Ends the monitoring, at the first call, and writes down what could not be recorded. False when that failed.
  bool Finish();

  // After Finish: the first change, and then one after the other; null at the end.
  const watchsrv::ChangeRecord* FirstChange();
  const watchsrv::ChangeRecord* NextChange();

 private:
  Watch(DWORD id, const watchsrv::MonitorStartRequest& request, std::unique_ptr<Journal> journal);
  bool StartWaiter();
  void WaitForMembers();
  void EndWithSetup();
  HANDLE RunningMember();
  bool ChangeState(JournalState state);
  void Release();

  std::unique_ptr<Journal> journal_;
  PAPCFUNC noticeRoutine_;
  watchsrv::Notice notice_;
  mw::Handle clientThread_;
  mw::Handle stopWaiting_;
  mw::Handle waiter_;
  std::optional<Outcome> outcome_;
  bool released_ = false;
  bool finished_ = false;
  bool userTold_ = false;
  size_t nextChange_ = 0;
};

}  // namespace capture
