// Reads the system's lists of processes and handles.
#include "standins/hooking/process_list.h"

#include <span>

#include "standins/hooking/native_api.h"
#include "support/handle.h"

namespace hooking {
namespace {

constexpr NTSTATUS kAccessDenied = static_cast<NTSTATUS>(0xC0000022);

struct ThreadBasics {
  NTSTATUS exitStatus;
  void* environmentBlock;
  CLIENT_ID id;
  ULONG_PTR affinity;
  LONG priority;
  LONG basePriority;
};

ProcessInfo Describe(const SYSTEM_PROCESS_INFORMATION& entry) {
  const std::wstring_view name(entry.ImageName.Buffer, entry.ImageName.Length / sizeof(wchar_t));
  return {HandleToUlong(entry.UniqueProcessId), HandleToUlong(entry.InheritedFromUniqueProcessId),
          entry.CreateTime.QuadPart, std::wstring(name)};
}

}  // namespace

std::vector<ProcessInfo> RunningProcesses() {
  const std::vector<BYTE> list = SystemInformation(SystemProcessInformation);
  std::vector<ProcessInfo> processes;
  for (size_t offset = 0; offset < list.size();) {
    const auto& entry = *reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(&list[offset]);
    processes.push_back(Describe(entry));
    offset = entry.NextEntryOffset != 0 ? offset + entry.NextEntryOffset : list.size();
  }
  return processes;
}

std::optional<ProcessInfo> FindProcess(DWORD id) {
  for (ProcessInfo& process : RunningProcesses()) {
    if (process.id == id) return std::move(process);
  }
  return std::nullopt;
}

DWORD ProcessIdOfThread(HANDLE thread) {
  ThreadBasics basics = {};
  Native().queryInformationThread(thread, ThreadBasicInformation, &basics, sizeof basics, nullptr);
  return HandleToUlong(basics.id.UniqueProcess);
}

bool HasThreadEnded(DWORD threadId) {
  OBJECT_ATTRIBUTES attributes = {};
  attributes.Length = sizeof attributes;
  CLIENT_ID id = {nullptr, UlongToHandle(threadId)};
  HANDLE opened = nullptr;
  const NTSTATUS status = Native().openThread(&opened, SYNCHRONIZE, &attributes, &id);
  if (!NT_SUCCESS(status)) return status != kAccessDenied;
  const mw::Handle thread(opened);
  return WaitForSingleObject(thread.Get(), 0) == WAIT_OBJECT_0;
}

std::vector<HANDLE> OwnHandlesWith(ACCESS_MASK access) {
  const std::vector<BYTE> list = SystemInformation(SystemHandleInformation);
  if (list.empty()) return {};
  const auto& table = *reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(list.data());
  std::vector<HANDLE> handles;
  for (const SYSTEM_HANDLE_ENTRY& entry : std::span(&table.Handle[0], table.Count)) {
    // On Windows NT the upper half of the field holds something else.
    if (LOWORD(entry.OwnerPid) == LOWORD(GetCurrentProcessId()) && (entry.AccessMask & access) != 0) {
      handles.push_back(UlongToHandle(entry.HandleValue));
    }
  }
  return handles;
}

}  // namespace hooking
