// Takes a monitor from its start to its one log.
#include "win9x/w95watch/monitor_info.h"

#include "support/process.h"
#include "support/text.h"
#include "win9x/w95watch/change_log.h"

using namespace watchsrv;

MonitorInfo::MonitorInfo(const MonitorDriver& driver, MonitorSettings settings)
    : driver_(driver),
      settings_(std::move(settings)),
      started_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      finished_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      state_(settings_.state) {}

bool MonitorInfo::Start() {
  // The worker takes this lock before it closes the events.
  const mw::Lock lock(lock_);
  const mw::Handle worker = started_ && finished_ ? mw::StartThread([this] { Work(); }) : mw::Handle();
  const HANDLE outcomes[] = {started_.Get(), worker.Get()};
  return worker && WaitForMultipleObjects(std::size(outcomes), outcomes, FALSE, INFINITE) == WAIT_OBJECT_0;
}

void MonitorInfo::Work() {
  if (!StartInDriver()) return;
  SetEvent(started_.Get());
  while (WaitForSingleObjectEx(finished_.Get(), INFINITE, TRUE) == WAIT_IO_COMPLETION) {
  }
  driver_.Call(W95SRVR_IOCTL_END, monitorId_);
  const mw::Lock lock(lock_);
  started_.Reset();
  finished_.Reset();
}

// On the worker thread, because the driver sends its notices to the thread that started the monitor.
bool MonitorInfo::StartInDriver() {
  MonitorStartRequest request = {.state = settings_.state,
                                 .mode = settings_.mode,
                                 .processObject = driver_.ProcessObject(settings_.processId),
                                 .folder = {},
                                 .noticeRoutine = W95CLNT_NotificationHandler,
                                 .clientRecord = this};
  mw::CopyText(request.folder, settings_.folder);
  Reply reply = {};
  if (request.processObject == 0 || !driver_.Call(W95SRVR_IOCTL_START, request, reply) || reply.status != kDone) {
    return false;
  }
  monitorId_ = reply.monitorId;
  return true;
}

void CALLBACK MonitorInfo::W95CLNT_NotificationHandler(ULONG_PTR noticeAddress) {
  const auto* notice = reinterpret_cast<const Notice*>(noticeAddress);
  MonitorInfo& monitor = *static_cast<MonitorInfo*>(notice->clientRecord);
  if (notice->code == kNoticeOver) monitor.End(false, true);
  monitor.driver_.Call(W95SRVR_IOCTL_ACK, notice);
}

bool MonitorInfo::SetState(MonitorState state) {
  const mw::Lock lock(lock_);
  return state_ != W95SRVR_STATUS_OVER && SetDriverState(state);
}

bool MonitorInfo::SetDriverState(MonitorState state) {
  StateRequest request = {monitorId_, state};
  DWORD status = kRefused;
  return driver_.Call(W95SRVR_IOCTL_SETSTATE, request, status) && status == kDone;
}

DWORD MonitorInfo::Stop(bool notify) {
  const DWORD result = End(true, notify);
  return logWasLost_ && !driver_.CallbackGetsResult() ? change_monitor::kLogNotWritten : result;
}

DWORD MonitorInfo::End(bool stillRunning, bool notify) {
  const DWORD result = WriteLogOnce(stillRunning);
  if (result == change_monitor::kAlreadyOver || result == change_monitor::kBadArgument) return result;
  // Outside the lock: the callback may wait for a thread that is calling Stop.
  if (notify) settings_.callback({change_monitor::kNoticeOver, this, result});
  SetEvent(finished_.Get());
  return result;
}

DWORD MonitorInfo::WriteLogOnce(bool stillRunning) {
  const mw::Lock lock(lock_);
  if (state_ == W95SRVR_STATUS_OVER) return change_monitor::kAlreadyOver;
  if (stillRunning && !SetDriverState(W95SRVR_STATUS_SUSPENDED)) return change_monitor::kBadArgument;
  state_ = W95SRVR_STATUS_OVER;
  const auto write = [&] { return LogFileChangeInfo(driver_, monitorId_, settings_.folder, settings_.logPath); };
  const DWORD result = mw::Guarded(change_monitor::kLogNotWritten, write);
  logWasLost_ = result == change_monitor::kLogNotWritten;
  return result;
}
