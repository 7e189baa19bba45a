#include "win9x/mwtrap32/rescue.h"

#include <cstddef>
#include <utility>

#include "win9x/shared/landing_loop.h"
#include "win9x/shared/process_records.h"

namespace win9x::trap {
namespace {

// A link of the thread's chain of exception handlers, which lie on its stack.
struct HandlerFrame {
  const HandlerFrame* next;
};

const NT_TIB& ThreadBlock() {
  const NT_TIB* block = nullptr;
  asm("movl %%fs:%c1, %0" : "=r"(block) : "i"(offsetof(NT_TIB, Self)));
  return *block;
}

const DWORD* StackTop() {
  constexpr size_t kOffsetOn98 = 12, kOffsetOn95 = 20;
  const BYTE* record = ThreadRecordFromId(GetCurrentThreadId());
  if (!record) return static_cast<const DWORD*>(ThreadBlock().StackBase);
  return *reinterpret_cast<const DWORD* const*>(record + (IsWindows98Class() ? kOffsetOn98 : kOffsetOn95));
}

DWORD ResumePoint(DWORD stackPointer, DWORD marker) {
  constexpr DWORD kKeptBytes = 4096;
  const DWORD* top = StackTop();
  for (const DWORD* word = top - 1; marker && reinterpret_cast<DWORD>(word) > stackPointer; --word) {
    if (*word == marker) return reinterpret_cast<DWORD>(word);
  }
  return reinterpret_cast<DWORD>(top) - kKeptBytes;
}

// The chain ends in an address that is above every stack.
DWORD FirstHandlerAbove(DWORD stackPointer) {
  const auto* frame = reinterpret_cast<const HandlerFrame*>(ThreadBlock().ExceptionList);
  while (reinterpret_cast<DWORD>(frame) < stackPointer) frame = frame->next;
  return reinterpret_cast<DWORD>(frame);
}

// An overflow uses up the guard page at the end of the stack, and the system does not put it back. Without one, the
// thread's next overflow leaves no room to report it in, and the system ends the program at once. The lowest page in
// use takes its place, so that each overflow is an exception that can be reported and rescued. Only once the thread has
// left the exception: until then the system's code runs on the end of the stack.
extern "C" __attribute__((used)) void RearmStackGuard() {
  void* const limit = ThreadBlock().StackLimit;
  MEMORY_BASIC_INFORMATION page{};
  if (!VirtualQuery(limit, &page, sizeof page) || page.State != MEM_COMMIT) return;
  if ((page.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) return;
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  DWORD previous = 0;
  // Windows 9x knows no guard pages, and grows a stack at a page without access instead.
  if (!VirtualProtect(limit, system.dwPageSize, PAGE_READWRITE | PAGE_GUARD, &previous))
    VirtualProtect(limit, system.dwPageSize, PAGE_NOACCESS, &previous);
}

// Lands with the chain of handlers that EBX names, without those in the part of the stack that was given up, and with
// a new guard page. ESI, which the call keeps, names the landing loop.
__attribute__((naked)) void LandOnShortenedStack() {
  asm("movl %ebx, %fs:0\n\t"
      "call _RearmStackGuard\n\t"
      "jmp *%esi");
}

}  // namespace

void Rescue(EXCEPTION_POINTERS& exception, DWORD stackMarker) {
  CONTEXT& context = *exception.ContextRecord;
  context.Eax = 0;
  context.Eip = reinterpret_cast<DWORD>(Land);
  exception.ExceptionRecord->ExceptionFlags = 0;
  if (exception.ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW) return;

  context.Esp = ResumePoint(context.Esp, stackMarker);
  context.Ebx = FirstHandlerAbove(context.Esp);
  context.Esi = std::exchange(context.Eip, reinterpret_cast<DWORD>(LandOnShortenedStack));
}

LONG CallOnSpareStack(LPTOP_LEVEL_EXCEPTION_FILTER function, EXCEPTION_POINTERS* exception) {
  constexpr DWORD kSize = 256 * 1024;
  auto* stack = static_cast<BYTE*>(VirtualAlloc(nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (!stack) return function(exception);

  BYTE* top = stack + kSize;
  LONG result = 0;
  asm volatile(
      "xchgl %%esp, %%esi\n\t"
      "pushl %%edi\n\t"
      "call *%%ebx\n\t"
      "movl %%esi, %%esp"
      : "=a"(result), "+S"(top)
      : "b"(function), "D"(exception)
      : "ecx", "edx", "memory", "cc");
  VirtualFree(stack, 0, MEM_RELEASE);
  return result;
}

}  // namespace win9x::trap
