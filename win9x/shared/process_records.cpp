// Finds the kernel's records from process and thread ids.
#include "win9x/shared/process_records.h"

#include <cstring>
#include <string>

#include "support/handle.h"
#include "support/path.h"

namespace win9x {
namespace {

constexpr DWORD kSharedArena = 0x80000000;
constexpr size_t kMemoryContextOffset = 28;

struct RecordLayout {
  DWORD threadBlockOffset;  // of the thread information block, inside the thread's record
  DWORD processTypeMask;
  DWORD processType;
  DWORD threadType;
};
constexpr RecordLayout kWindows95 = {16, 0xFFFFFFFF, 5, 6};
constexpr RecordLayout kWindows98 = {8, 0xFFFF, 6, 7};

const RecordLayout& Layout() { return IsWindows98Class() ? kWindows98 : kWindows95; }

bool DetectWindows98Class() {
  const mw::Module user(LoadLibraryA(mw::JoinPath(mw::SystemFolder(), "USER32.DLL").c_str()));
  return (user && GetProcAddress(user.Get(), "MonitorFromWindow") != nullptr) ||
         GetProcAddress(GetModuleHandleA("KERNEL32"), "CreateFiber") != nullptr;
}

DWORD WordAt(const BYTE* address) {
  DWORD word = 0;
  std::memcpy(&word, address, sizeof word);
  return word;
}

const BYTE* ReadableRecord(DWORD id, size_t size) {
  const DWORD address = id ^ IdentifierKey();
  const auto* record = reinterpret_cast<const BYTE*>(address);
  return address >= kSharedArena && !IsBadReadPtr(record, size) ? record : nullptr;
}

DWORD ThreadInformationBlock() {
  DWORD self = 0;
  asm volatile("movl %%fs:0x18, %0" : "=r"(self));
  return self;
}

}  // namespace

bool IsWindows98Class() {
  static const bool isWindows98Class = DetectWindows98Class();
  return isWindows98Class;
}

DWORD IdentifierKey() {
  static const DWORD key = (ThreadInformationBlock() - Layout().threadBlockOffset) ^ GetCurrentThreadId();
  return key;
}

const BYTE* ProcessRecordFromId(DWORD processId) {
  const BYTE* record = ReadableRecord(processId, kMemoryContextOffset + sizeof(DWORD));
  return record != nullptr && (WordAt(record) & Layout().processTypeMask) == Layout().processType ? record : nullptr;
}

const BYTE* ThreadRecordFromId(DWORD threadId) {
  const BYTE* record = ReadableRecord(threadId, sizeof(DWORD));
  return record != nullptr && WordAt(record) == Layout().threadType ? record : nullptr;
}

DWORD ProcessObjectFromId(DWORD processId) {
  const BYTE* record = ProcessRecordFromId(processId);
  return record != nullptr ? WordAt(record + kMemoryContextOffset) : 0;
}

}  // namespace win9x
