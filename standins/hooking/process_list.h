// The processes of the system, and the threads and handles that belong to them.
#pragma once

#include <windows.h>

#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace hooking {

struct ProcessInfo {
  DWORD id;
  DWORD parentId;
  LONGLONG creationTime;
  std::wstring name;  // the program's file name, without a folder

  // The times tell a parent from a later process that was given the same id.
  bool IsChildOf(const ProcessInfo& parent) const {
    return parentId == parent.id && id != parent.id && creationTime >= parent.creationTime;
  }
  bool IsNamed(const wchar_t* fileName) const { return _wcsicmp(name.c_str(), fileName) == 0; }
};

std::vector<ProcessInfo> RunningProcesses();
std::optional<ProcessInfo> FindProcess(DWORD id);

// 0 when the handle does not allow the question.
DWORD ProcessIdOfThread(HANDLE thread);

// False also when the thread is out of this process's reach.
bool HasThreadEnded(DWORD threadId);

// The handles of the current process, of any type, that were granted one of the rights in `access`.
std::vector<HANDLE> OwnHandlesWith(ACCESS_MASK access);

}  // namespace hooking
