// Maps a few instructions and their arguments into another process, and runs them there.
#include "standins/hooking/remote_call.h"

#include <cstddef>
#include <cstring>

#include "standins/hooking/native_api.h"
#include "support/handle.h"
#include "support/text.h"

namespace hooking {
namespace {

// KERNEL32 lies at the same address in every process, so its functions can be named by pointer.
struct CallBlock {
  FARPROC loadLibraryEx;
  FARPROC getProcAddress;
  char function[56];
  char argument[MAX_PATH];
  char library[MAX_PATH];
  BYTE code[64];
};
static_assert(offsetof(CallBlock, function) == 8 && offsetof(CallBlock, argument) == 64 &&
              offsetof(CallBlock, library) == 324 && LOAD_WITH_ALTERED_SEARCH_PATH == 8);

// `DWORD WINAPI (const CallBlock*)`, free of addresses so that it runs wherever it is copied to. 1: the call was made.
asm(R"(
    .text
  RemoteCallCodeBegin:
    push %ebx
    mov  8(%esp), %ebx
    push $8
    push $0
    lea  324(%ebx), %eax
    push %eax
    call *(%ebx)          # LoadLibraryExA(library, NULL, LOAD_WITH_ALTERED_SEARCH_PATH)
    test %eax, %eax
    jz   1f
    lea  8(%ebx), %ecx
    push %ecx
    push %eax
    call *4(%ebx)         # GetProcAddress(module, function)
    test %eax, %eax
    jz   1f
    lea  64(%ebx), %ecx
    push %ecx
    call *%eax            # function(argument)
    mov  $1, %eax
  1:
    pop  %ebx
    ret  $4
  RemoteCallCodeEnd:
)");
extern "C" const BYTE kCodeBegin[] asm("RemoteCallCodeBegin");
extern "C" const BYTE kCodeEnd[] asm("RemoteCallCodeEnd");

constexpr DWORD kCallMade = 1;
constexpr ULONG kViewNotInherited = 2;
constexpr DWORD kProcessAccess =
    PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE;

bool FillBlock(CallBlock& block, const RemoteCall& call) {
  const HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
  block.loadLibraryEx = GetProcAddress(kernel, "LoadLibraryExA");
  block.getProcAddress = GetProcAddress(kernel, "GetProcAddress");
  std::memcpy(block.code, kCodeBegin, reinterpret_cast<uintptr_t>(kCodeEnd) - reinterpret_cast<uintptr_t>(kCodeBegin));
  return mw::CopyText(block.function, call.function) && mw::CopyText(block.argument, call.argument) &&
         mw::CopyText(block.library, call.library);
}

CallBlock* MapBlock(HANDLE section, HANDLE process, ULONG protection) {
  void* address = nullptr;
  SIZE_T size = 0;
  const NTSTATUS status =
      Native().mapViewOfSection(section, process, &address, 0, 0, nullptr, &size, kViewNotInherited, 0, protection);
  return NT_SUCCESS(status) ? static_cast<CallBlock*>(address) : nullptr;
}

// The address of the block in the other process, or null. A shared section rather than WriteProcessMemory, which Wine
// can only do where it is allowed to debug the other process.
CallBlock* PlaceBlock(HANDLE process, const RemoteCall& call) {
  HANDLE created = nullptr;
  LARGE_INTEGER size = {.QuadPart = sizeof(CallBlock)};
  if (!NT_SUCCESS(Native().createSection(&created, SECTION_ALL_ACCESS, nullptr, &size, PAGE_EXECUTE_READWRITE,
                                         SEC_COMMIT, nullptr))) {
    return nullptr;
  }
  const mw::Handle section(created);
  const mw::MappedView local(MapBlock(section.Get(), GetCurrentProcess(), PAGE_READWRITE));
  if (!local || !FillBlock(*static_cast<CallBlock*>(local.Get()), call)) return nullptr;
  return MapBlock(section.Get(), process, PAGE_EXECUTE_READ);
}

}  // namespace

bool CallInProcess(DWORD processId, const RemoteCall& call, DWORD timeoutMs) {
  const mw::Handle process(OpenProcess(kProcessAccess, FALSE, processId));
  CallBlock* const block = process ? PlaceBlock(process.Get(), call) : nullptr;
  if (block == nullptr) return false;
  DWORD threadId = 0;
  const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(&block->code);
  const mw::Handle thread(Native().createRemoteThread(process.Get(), nullptr, 0, routine, block, 0, &threadId));
  if (thread && WaitForSingleObject(thread.Get(), timeoutMs) != WAIT_OBJECT_0) {
    return false;  // The block stays: the thread may yet come to run it.
  }
  Native().unmapViewOfSection(process.Get(), block);
  DWORD result = 0;
  return thread && GetExitCodeThread(thread.Get(), &result) && result == kCallMade;
}

bool CallAtStart(DWORD processId, HANDLE firstThread, const RemoteCall& call) {
  const mw::Handle process(OpenProcess(PROCESS_VM_OPERATION, FALSE, processId));
  CallBlock* const block = process ? PlaceBlock(process.Get(), call) : nullptr;
  return block != nullptr &&
         QueueUserAPC(reinterpret_cast<PAPCFUNC>(&block->code), firstThread, reinterpret_cast<ULONG_PTR>(block)) != 0;
}

}  // namespace hooking
