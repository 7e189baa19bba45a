// Writes a jump over the first five bytes of a function.
#include "standins/hooking/function_patch.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace hooking {
namespace {

constexpr BYTE kJumpOpcode = 0xE9;
constexpr BYTE kLoadEaxOpcode = 0xB8;                                 // mov eax, number
constexpr BYTE kHotPatchPrologue[] = {0x8B, 0xFF, 0x55, 0x8B, 0xEC};  // mov edi, edi; push ebp; mov ebp, esp

#pragma pack(push, 1)
struct Jump {
  BYTE opcode;
  uintptr_t distance;  // from the end of the instruction
};

struct Trampoline {
  BYTE movedCode[sizeof(Jump)];
  Jump back;
};
#pragma pack(pop)

Jump MakeJump(const void* place, const void* target) {
  return {kJumpOpcode, reinterpret_cast<uintptr_t>(target) - reinterpret_cast<uintptr_t>(place) - sizeof(Jump)};
}

// Code that does what `function` does and stays valid once its beginning is overwritten; null when there is none.
void* PreserveFunction(BYTE* function) {
  if (function[0] == kJumpOpcode) {
    const uintptr_t end = reinterpret_cast<uintptr_t>(function) + sizeof(Jump);
    return reinterpret_cast<void*>(end + reinterpret_cast<const Jump*>(function)->distance);
  }
  if (function[0] != kLoadEaxOpcode && std::memcmp(function, kHotPatchPrologue, sizeof kHotPatchPrologue) != 0) {
    return nullptr;
  }
  auto* trampoline = static_cast<Trampoline*>(
      VirtualAlloc(nullptr, sizeof(Trampoline), MEM_RESERVE | MEM_COMMIT, PAGE_EXECUTE_READWRITE));
  if (trampoline != nullptr) {
    std::memcpy(trampoline->movedCode, function, sizeof(Jump));
    trampoline->back = MakeJump(&trampoline->back, function + sizeof(Jump));
  }
  return trampoline;
}

// One eight-byte store, so that no thread runs into half a jump.
void StoreJump(void* function, Jump jump) {
  auto* const code = static_cast<uint64_t*>(function);
  const uint64_t before = *code;
  uint64_t after = before;
  std::memcpy(&after, &jump, sizeof jump);
  __sync_bool_compare_and_swap(code, before, after);
}

}  // namespace

bool PatchFunction(void* function, void* replacement, void** original) {
  DWORD protection = 0;
  if (function == nullptr || !VirtualProtect(function, sizeof(uint64_t), PAGE_EXECUTE_READWRITE, &protection)) {
    return false;
  }
  void* const preserved = PreserveFunction(static_cast<BYTE*>(function));
  if (preserved != nullptr) {
    *original = preserved;
    StoreJump(function, MakeJump(function, replacement));
  }
  VirtualProtect(function, sizeof(uint64_t), protection, &protection);
  FlushInstructionCache(GetCurrentProcess(), function, sizeof(Jump));
  return preserved != nullptr;
}

}  // namespace hooking
