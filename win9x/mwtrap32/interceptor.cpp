// Nothing that runs in a crashing process uses its heap, which may be what has failed.
#include "win9x/mwtrap32/interceptor.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "win9x/mwtrap32/rescue.h"

namespace win9x::trap {

SharedState shared __attribute__((section(".shared"), shared)) = {};

namespace {

// The codes that are no crash: results of waits, a segment notification, lack of memory and Ctrl+C.
constexpr DWORD TrapExclusionTable[] = {0, 0x80, 0xC0, 0x102, 0x103, 0x40000005, 0xC0000017, 0xC000013A};

LONG WINAPI Hook(EXCEPTION_POINTERS* exception);

std::array<BYTE, kJumpSize> JumpToHook() {
  constexpr BYTE kJump = 0xE9;
  std::array<BYTE, kJumpSize> jump{kJump};
  const DWORD distance = reinterpret_cast<DWORD>(Hook) - reinterpret_cast<DWORD>(shared.target + kJumpSize);
  std::memcpy(&jump[1], &distance, sizeof distance);
  return jump;
}

bool WriteTarget(const BYTE* bytes) {
  BYTE* destination = shared.target;
  DWORD size = kJumpSize, copied = 0;
  asm volatile("lcall *%[gate]"
               : "=a"(copied), "+D"(destination), "+S"(bytes), "+c"(size)
               : [gate] "m"(shared.gate)
               : "edx", "memory", "cc");
  return copied != 0;
}

bool IsTrapped(DWORD code) {
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, sizeof program - 1);
  return shared.trapping && !mw::EqualNoCase(mw::FileNameOf(program), kWatcherProgram) &&
         std::ranges::count(TrapExclusionTable, code) == 0;
}

LONG WINAPI Filter(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  const CrashReport report{GetCurrentProcessId(), GetCurrentThreadId(), record.ExceptionCode, record.ExceptionFlags,
                           exception->ContextRecord};
  if (AskWatcher(report) != kRescueThread) return EXCEPTION_EXECUTE_HANDLER;
  Rescue(*exception, shared.stackMarker);
  return EXCEPTION_CONTINUE_EXECUTION;
}

// The system's function runs in any case, since it is what offers the exception to a debugger. It calls the top-level
// filter, which is ours only for an exception that is trapped.
LONG WINAPI Intercept(EXCEPTION_POINTERS* exception) {
  const bool trapped = IsTrapped(exception->ExceptionRecord->ExceptionCode);
  if (!WriteTarget(shared.original)) return trapped ? Filter(exception) : EXCEPTION_CONTINUE_SEARCH;

  const LPTOP_LEVEL_EXCEPTION_FILTER own = trapped ? SetUnhandledExceptionFilter(Filter) : nullptr;
  const LONG result = reinterpret_cast<LPTOP_LEVEL_EXCEPTION_FILTER>(shared.target)(exception);
  if (shared.patched) WriteTarget(JumpToHook().data());
  if (trapped) SetUnhandledExceptionFilter(own);
  return result;
}

LONG WINAPI Hook(EXCEPTION_POINTERS* exception) {
  const bool overflowed = exception->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW;
  return overflowed ? CallOnSpareStack(Intercept, exception) : Intercept(exception);
}

}  // namespace

BYTE* FindTarget() {
  // Where there is a KERNELBASE, that of KERNEL32 only leads there, and the system itself does not call it.
  BYTE* target = mw::SystemCall<BYTE>("KERNELBASE.DLL", "UnhandledExceptionFilter");
  return target ? target : mw::SystemCall<BYTE>("KERNEL32.DLL", "UnhandledExceptionFilter");
}

bool Patch() {
  shared.target = FindTarget();
  if (!shared.target) return false;
  const auto jump = JumpToHook();
  if (!std::equal(jump.begin(), jump.end(), shared.target)) std::memcpy(shared.original, shared.target, kJumpSize);
  if (!WriteTarget(jump.data())) return false;
  shared.patched = true;
  return true;
}

bool Unpatch() {
  if (shared.patched && !WriteTarget(shared.original)) return false;
  shared.patched = false;
  return true;
}

std::optional<LRESULT> AskWatcher(CrashReport report) {
  const HWND watcher = FindWindowA(kWatcherWindow, nullptr);
  if (!watcher) return std::nullopt;
  COPYDATASTRUCT data{kCrashReportTag, sizeof report, &report};
  return SendMessageA(watcher, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

}  // namespace win9x::trap
