// The driver's calls. It sees no kernel, and so never sends a notice.
#include <cstring>
#include <optional>

#include "standins/dlkernel/arena.h"
#include "standins/hooking/native_api.h"
#include "support/handle.h"
#include "support/system.h"

namespace dlkernel {
namespace {

CodeRange prepared{};

__attribute__((used)) BOOL GateCopy(void* destination, const void* source, DWORD size) asm("gate_copy");
BOOL GateCopy(void* destination, const void* source, DWORD size) { return CopyIntoCode(destination, source, size); }

__attribute__((naked)) void Gate() {
  asm("pushl %ecx\n\t"
      "pushl %esi\n\t"
      "pushl %edi\n\t"
      "call gate_copy\n\t"
      "addl $12, %esp\n\t"
      "lret");
}

CallGate OwnGate() {
  CallGate gate{Gate, 0};
  asm("movw %%cs, %0" : "=r"(gate.selector));
  return gate;
}

// The thread with a window that has this id, or whose process has.
std::optional<CLIENT_ID> WindowThreadOf(DWORD id) {
  for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, nullptr, nullptr));) {
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    if (id == process || id == thread) return CLIENT_ID{ULongToHandle(process), ULongToHandle(thread)};
  }
  return std::nullopt;
}

bool HasLandingLoop(HANDLE processId, LandingLoop* landing) {
  const mw::Handle process(OpenProcess(PROCESS_VM_READ, FALSE, HandleToULong(processId)));
  const auto* own = reinterpret_cast<const void*>(landing);
  BYTE theirs[16];
  return process && ReadProcessMemory(process.Get(), own, theirs, sizeof theirs, nullptr) &&
         std::memcmp(theirs, own, sizeof theirs) == 0;
}

bool Unlock(const UnlockRequest& request) {
  auto id = WindowThreadOf(request.programOrThreadId);
  if (!id || !hooking::HasNativeApi() || !HasLandingLoop(id->UniqueProcess, request.landing)) return false;
  OBJECT_ATTRIBUTES unnamed{.Length = sizeof unnamed};
  HANDLE opened = nullptr;
  hooking::Native().openThread(&opened, THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, &unnamed,
                               &*id);
  const mw::Handle thread(opened);
  if (!thread || SuspendThread(thread.Get()) == MAXDWORD) return false;
  const mw::ScopeExit resume([&] { ResumeThread(thread.Get()); });

  CONTEXT context{.ContextFlags = CONTEXT_CONTROL};
  if (!GetThreadContext(thread.Get(), &context)) return false;
  context.Eip = reinterpret_cast<DWORD>(request.landing);
  return SetThreadContext(thread.Get(), &context);
}

// Answers a call that takes an `Input` and gives a word.
template <typename Input, typename Action>
bool Answer(void* input, DWORD inputSize, void* output, DWORD outputSize, Action action) {
  if (inputSize < sizeof(Input) || outputSize < sizeof(DWORD)) return false;
  *static_cast<DWORD*>(output) = action(*static_cast<const Input*>(input));
  return true;
}

bool Dispatch(DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize) {
  switch (code) {
    case DLKERNEL_IOCTL_GETGATE:
      if (outputSize >= sizeof(CallGate)) *static_cast<CallGate*>(output) = OwnGate();
      return outputSize >= sizeof(CallGate);
    case DLKERNEL_IOCTL_PREPARE:
      return Answer<CodeRange>(input, inputSize, output, outputSize, [](const CodeRange& range) {
        prepared = range;
        return 0;
      });
    case DLKERNEL_IOCTL_UNLOCK:
      return Answer<UnlockRequest>(input, inputSize, output, outputSize, Unlock);
    case DLKERNEL_IOCTL_LISTEN:
      return Answer<ListenRequest>(input, inputSize, output, outputSize, [](const ListenRequest& request) {
        return StartSpreading(prepared, reinterpret_cast<const void*>(request.landing)) ? 0 : 1;
      });
    case DLKERNEL_IOCTL_UNLISTEN:
      StopSpreading();
      return true;
    default:
      return false;
  }
}

}  // namespace
}  // namespace dlkernel

extern "C" BOOL WINAPI Control(HANDLE, DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize, DWORD*,
                               OVERLAPPED*) {
  return mw::Guarded(false, [&] { return dlkernel::Dispatch(code, input, inputSize, output, outputSize); });
}
