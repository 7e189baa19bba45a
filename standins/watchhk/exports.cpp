// WATCHHK.DLL, the part of the capture that runs inside the watched processes. "standins/capture/membership.h" loads
// it.
#include <windows.h>

#include <mutex>

#include "standins/capture/membership.h"
#include "standins/watchhk/installer_service.h"
#include "standins/watchhk/interceptors.h"
#include "standins/watchhk/operation.h"

namespace capture {
namespace {

bool Join(const char* journalName) {
  const std::shared_ptr<Journal> journal = Journal::Open(journalName);
  if (!journal || journal->State() == JournalState::Over || !InstallInterceptors()) return false;
  SetCurrentJournal(journal);
  const std::lock_guard lock(*journal);
  Member* const self = journal->FindMember(GetCurrentProcessId());
  if (self != nullptr) self->entered = true;
  return true;
}

void Enter(const char* journalName, bool hasRun) {
  try {
    if (!Join(journalName)) return;
  } catch (const std::bad_alloc&) {
    return;  // The member is not marked as entered, which the monitor reports.
  }
  if (hasRun) KeepOpenFiles();
  if (GetModuleHandleA("MSI.DLL") != nullptr) WithJournal(FollowInstallerService);
}

}  // namespace
}  // namespace capture

// For a process that has not run any of its own code yet.
extern "C" DWORD WINAPI EnterNewProcess(const char* journalName) {
  capture::Enter(journalName, false);
  return 0;
}

// For any other; may be called again.
extern "C" DWORD WINAPI EnterRunningProcess(const char* journalName) {
  capture::Enter(journalName, true);
  return 0;
}
