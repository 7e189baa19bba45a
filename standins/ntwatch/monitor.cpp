// Takes a monitor from its start in the capture to its one change log.
#include "standins/ntwatch/monitor.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "standins/capture/control.h"
#include "standins/ntwatch/change_log.h"
#include "support/process.h"
#include "support/text.h"

namespace ntwatch {
namespace {

using namespace watchsrv;

template <typename Input, typename Output>
bool Call(ControlCode code, Input& input, Output& output) {
  return capture::Control(code, &input, sizeof input, &output, sizeof output);  // NOLINT(bugprone-sizeof-expression)
}

class MonitorTable {
 public:
  Monitor* Add(MonitorSettings settings) {
    const mw::Lock lock(lock_);
    return monitors_.emplace_back(std::make_unique<Monitor>(std::move(settings))).get();
  }

  void Forget(Monitor* monitor) {
    const mw::Lock lock(lock_);
    std::erase_if(monitors_, [monitor](const auto& listed) { return listed.get() == monitor; });
  }

  Monitor* Find(change_monitor::Handle handle) {
    const mw::Lock lock(lock_);
    const auto found = std::ranges::find_if(monitors_, [handle](const auto& listed) { return listed.get() == handle; });
    return found != monitors_.end() ? found->get() : nullptr;
  }

 private:
  mw::CriticalSection lock_;
  std::vector<std::unique_ptr<Monitor>> monitors_;
};

// Never destroyed: when the process ends, the worker threads are stopped wherever they are.
MonitorTable& Monitors() {
  static auto* const table = new MonitorTable;
  return *table;
}

}  // namespace

Monitor* AddMonitor(MonitorSettings settings) {
  return mw::Guarded(nullptr, [&] { return Monitors().Add(std::move(settings)); });
}

// Only for a monitor that was never started, whose address no caller has seen.
void ForgetMonitor(Monitor* monitor) { Monitors().Forget(monitor); }

Monitor* FindMonitor(change_monitor::Handle handle) { return Monitors().Find(handle); }

Monitor::Monitor(MonitorSettings settings)
    : settings_(std::move(settings)),
      started_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      finished_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      state_(settings_.state) {}

bool Monitor::Start() {
  const mw::Handle worker = started_ && finished_ ? mw::StartThread([this] { Work(); }) : mw::Handle();
  const HANDLE outcomes[] = {started_.Get(), worker.Get()};
  return worker && WaitForMultipleObjects(std::size(outcomes), outcomes, FALSE, INFINITE) == WAIT_OBJECT_0;
}

// The capture queues its notice to the thread that started the monitor, which therefore waits alertably for the end.
void Monitor::Work() {
  if (!StartInCapture()) return;
  SetEvent(started_.Get());
  while (WaitForSingleObjectEx(finished_.Get(), INFINITE, TRUE) == WAIT_IO_COMPLETION) {
  }
  DWORD answer = 0;
  Call(W95SRVR_IOCTL_END, monitorId_, answer);
}

bool Monitor::StartInCapture() {
  MonitorStartRequest request = {.state = settings_.state,
                                 .mode = settings_.mode,
                                 .processObject = settings_.processId,  // the capture knows a process by its id
                                 .folder = {},
                                 .noticeRoutine = OnNotice,
                                 .clientRecord = this};
  Reply reply = {kRefused, 0};
  if (!mw::CopyText(request.folder, settings_.folder) || !Call(W95SRVR_IOCTL_START, request, reply) ||
      reply.status != kDone) {
    return false;
  }
  monitorId_ = reply.monitorId;
  return true;
}

void CALLBACK Monitor::OnNotice(ULONG_PTR noticeAddress) {
  const auto* notice = reinterpret_cast<const Notice*>(noticeAddress);
  if (notice->code == kNoticeOver) static_cast<Monitor*>(notice->clientRecord)->End(false, true);
  DWORD answer = 0;
  Call(W95SRVR_IOCTL_ACK, notice, answer);
}

bool Monitor::SetState(MonitorState state) {
  const mw::Lock lock(lock_);
  return state_ != W95SRVR_STATUS_OVER && SetCaptureState(state);
}

bool Monitor::SetCaptureState(MonitorState state) {
  StateRequest request = {monitorId_, state};
  DWORD status = kRefused;
  return Call(W95SRVR_IOCTL_SETSTATE, request, status) && status == kDone;
}

DWORD Monitor::Stop(bool notify) { return End(true, notify); }

// Whoever comes second learns that it is over, or, since the callback gets no result, that the log was lost.
DWORD Monitor::End(bool stillRunning, bool notify) {
  DWORD result = change_monitor::kOk;
  {
    const mw::Lock lock(lock_);
    if (state_ == W95SRVR_STATUS_OVER) {
      return logResult_ == change_monitor::kLogNotWritten ? logResult_ : change_monitor::kAlreadyOver;
    }
    if (stillRunning && !SetCaptureState(W95SRVR_STATUS_SUSPENDED)) return change_monitor::kBadArgument;
    state_ = W95SRVR_STATUS_OVER;
    result = logResult_ = WriteChangeLog(monitorId_, settings_.logPath);
  }
  // Outside the lock: the callback may wait for a thread that is calling Stop.
  if (notify) settings_.callback(settings_.context);
  SetEvent(finished_.Get());
  return result;
}

}  // namespace ntwatch
