// Dispatches device-control codes to the watches of this process.
#include "standins/capture/control.h"

#include <atomic>
#include <map>
#include <memory>

#include "interfaces/watchsrv.h"
#include "standins/capture/membership.h"
#include "standins/capture/watch.h"
#include "support/system.h"

namespace capture {
namespace {

using namespace watchsrv;

class WatchTable {
 public:
  Reply Start(const MonitorStartRequest& request) {
    const DWORD id = ++lastId_;
    auto watch = Watch::Start(id, request);
    if (!watch) return {kRefused, 0};
    const mw::Lock lock(lock_);
    watches_[id] = std::move(watch);
    return {kDone, id};
  }

  // The answer of `action(watch)`; false for an unknown id.
  template <typename Action>
  bool With(DWORD id, Action action) {
    const mw::Lock lock(lock_);
    const auto found = watches_.find(id);
    return found != watches_.end() && action(*found->second);
  }

  bool End(DWORD id) {
    const mw::Lock lock(lock_);
    return watches_.erase(id) != 0;
  }

 private:
  mw::CriticalSection lock_;
  std::map<DWORD, std::unique_ptr<Watch>> watches_;
  std::atomic<DWORD> lastId_ = 0;
};

// Never destroyed: when the process ends, the threads of its watches are gone before their destructors could run.
WatchTable& Watches() {
  static auto* const table = new WatchTable;
  return *table;
}

struct Buffers {
  void* input;
  DWORD inputSize;
  void* output;
  DWORD outputSize;

  // Stores `handler(input)` as the output. False when a buffer is too small.
  template <typename Input, typename Output>
  bool Answer(Output (*handler)(Input&)) const {
    if (input == nullptr || inputSize < sizeof(Input) || output == nullptr || outputSize < sizeof(Output)) return false;
    *static_cast<Output*>(output) = handler(*static_cast<Input*>(input));
    return true;
  }
};

Status StatusOf(bool done) { return done ? kDone : kRefused; }

bool Init(const Buffers& buffers) {
  if (buffers.output == nullptr || buffers.outputSize < sizeof(Reply)) return false;
  *static_cast<Reply*>(buffers.output) = {CanEnterProcesses() ? kDone : kNoBaseDriver, 0};
  return true;
}

// A notice is part of its watch, so there is nothing to free.
Status Acknowledge(const Notice*& notice) { return StatusOf(notice != nullptr); }

Reply Start(MonitorStartRequest& request) {
  return CanEnterProcesses() ? Watches().Start(request) : Reply{kNoBaseDriver, 0};
}

Status SetState(StateRequest& request) {
  return StatusOf(Watches().With(request.monitorId, [&](Watch& watch) {
    return (request.state == W95SRVR_STATUS_SUSPENDED && watch.Pause()) ||
           (request.state == W95SRVR_STATUS_RUNNING && watch.Resume());
  }));
}

Status FirstChange(ChangeCursor& cursor) {
  return StatusOf(Watches().With(cursor.monitorId, [&](Watch& watch) {
    const bool finished = watch.Finish();
    cursor.record = watch.FirstChange();
    return finished;
  }));
}

Status NextChange(ChangeCursor& cursor) {
  return StatusOf(Watches().With(cursor.monitorId, [&](Watch& watch) {
    cursor.record = watch.NextChange();
    return true;
  }));
}

// A list that is cut short must not pass for a whole one, so here a refusal fails the call itself.
bool ListChanges(const Buffers& buffers, Status (*step)(ChangeCursor&)) {
  return buffers.Answer(step) && *static_cast<const Status*>(buffers.output) == kDone;
}

Status End(DWORD& monitorId) { return StatusOf(Watches().End(monitorId)); }

BOOL IsMonitored(DWORD& processId) { return IsWatched(processId); }

bool Dispatch(DWORD code, const Buffers& buffers) {
  switch (code) {
    case W95SRVR_IOCTL_INIT:
      return Init(buffers);
    case W95SRVR_IOCTL_ACK:
      return buffers.Answer(Acknowledge);
    case W95SRVR_IOCTL_START:
      return buffers.Answer(Start);
    case W95SRVR_IOCTL_SETSTATE:
      return buffers.Answer(SetState);
    case W95SRVR_IOCTL_FIRSTCHANGE:
      return ListChanges(buffers, FirstChange);
    case W95SRVR_IOCTL_NEXTCHANGE:
      return ListChanges(buffers, NextChange);
    case W95SRVR_IOCTL_END:
      return buffers.Answer(End);
    case W95SRVR_IOCTL_ISMONITORED:
      return buffers.Answer(IsMonitored);
    default:
      return false;
  }
}

}  // namespace

bool Control(DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize) {
  return mw::Guarded(false, [&] { return Dispatch(code, {input, inputSize, output, outputSize}); });
}

}  // namespace capture
