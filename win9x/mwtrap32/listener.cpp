#include "win9x/mwtrap32/listener.h"

#include "support/process.h"
#include "win9x/mwtrap32/interceptor.h"
#include "win9x/shared/landing_loop.h"
#include "win9x/shared/process_records.h"

namespace win9x::trap {
namespace {

// A notice comes with nothing but its own address.
const mw::Driver* noticingDriver = nullptr;

void CALLBACK OnNotice(ULONG_PTR argument) {
  const auto& notice = *reinterpret_cast<const KernelNotice*>(argument);
  if (notice.code != kCrashNotice) return;
  const KernelCrashRecord& crash = notice.crash;
  const DWORD key = noticingDriver->IsLibrary() ? 0 : IdentifierKey();
  const auto answer = AskWatcher({crash.process ^ key, crash.thread ^ key, crash.exceptionCode, 0, &crash + 1});
  NoticeReply reply{&crash, static_cast<DWORD>(answer.value_or(0)), shared.stackMarker};
  noticingDriver->Control(DLKERNEL_IOCTL_REPLY, &reply, sizeof reply, nullptr, 0);
}

mw::Handle NewEvent() { return mw::Handle(CreateEventA(nullptr, FALSE, FALSE, nullptr)); }

}  // namespace

void Listener::StartTrapListener(const mw::Driver& driver) {
  if (listening_) return;
  // Two events, or the thread could take its own "started" for the signal to stop.
  const mw::Handle started = NewEvent();
  stop_ = NewEvent();
  if (!started || !stop_) return;
  thread_ = mw::StartThread([&] { Run(driver, started.Get()); });
  if (thread_) WaitForSingleObject(started.Get(), INFINITE);
}

void Listener::StopTrapListener() {
  if (!listening_) return;
  SetEvent(stop_.Get());
  WaitForSingleObject(thread_.Get(), INFINITE);
  thread_.Reset();
  stop_.Reset();
  listening_ = false;
}

void Listener::Run(const mw::Driver& driver, HANDLE started) {
  noticingDriver = &driver;
  ListenRequest request{OnNotice, Land};
  DWORD status = 1;
  const bool registered =
      driver.Control(DLKERNEL_IOCTL_LISTEN, &request, sizeof request, &status, sizeof status) && status == 0;
  listening_ = registered;
  SetEvent(started);
  if (!registered) return;
  while (WaitForSingleObjectEx(stop_.Get(), INFINITE, TRUE) == WAIT_IO_COMPLETION) continue;
  driver.Control(DLKERNEL_IOCTL_UNLISTEN, nullptr, 0, nullptr, 0);
}

}  // namespace win9x::trap
