// The exports, which the watcher calls, and what they keep in its process.
#include "support/path.h"
#include "win9x/mwtrap32/interceptor.h"
#include "win9x/mwtrap32/listener.h"
#include "win9x/mwtrap32/mwtrap32.h"
#include "win9x/shared/landing_loop.h"

using namespace win9x::trap;

namespace {

std::optional<mw::Driver> driver;
Listener listener;

TrapResult Initialise() {
  if (!driver) driver = mw::Driver::Load(mw::JoinPath(mw::ModuleFolder(nullptr), kKernelDriver));
  if (!driver) return TrapResult::DriverNotOpened;

  CallGate gate{};
  if (!driver->Control(DLKERNEL_IOCTL_GETGATE, nullptr, 0, &gate, sizeof gate)) return TrapResult::DeviceCallFailed;
  if (gate.selector == 0) return TrapResult::NoCallGate;
  shared.gate = gate;

  CodeRange patched{FindTarget(), kJumpSize};
  DWORD unused = 0;
  driver->Control(DLKERNEL_IOCTL_PREPARE, &patched, sizeof patched, &unused, sizeof unused);
  return Patch() ? TrapResult::Done : TrapResult::NotPatched;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return win9x::IsInSharedArena(); }

TrapResult WINAPI InitLib(DWORD /*ignored*/, DWORD stackMarker) {
  shared.stackMarker = stackMarker;
  return mw::Guarded(TrapResult::DriverNotOpened, Initialise);
}

TrapResult WINAPI DeInitLib() {
  if (!driver) return TrapResult::DriverNotClosed;
  if (!Unpatch()) return TrapResult::NotRestored;
  EnableTrap(FALSE);
  driver.reset();
  return TrapResult::Done;
}

TrapResult WINAPI EnableTrap(BOOL enabled) {
  shared.trapping = enabled;
  if (enabled && driver) mw::Guarded([] { listener.StartTrapListener(*driver); });
  if (!enabled) listener.StopTrapListener();
  return TrapResult::Done;
}

DWORD WINAPI UnlockApp32(DWORD programOrThreadId) {
  UnlockRequest request{programOrThreadId, win9x::Land};
  DWORD answer = 0;
  return driver && driver->Control(DLKERNEL_IOCTL_UNLOCK, &request, sizeof request, &answer, sizeof answer) ? answer
                                                                                                            : 0;
}
