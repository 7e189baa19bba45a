// WATCHHK.DLL, the part of the capture that runs inside the watched processes. "standins/capture/membership.h" loads
// it.
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "standins/capture/membership.h"
#include "standins/watchhk/installer_service.h"
#include "standins/watchhk/interceptors.h"
#include "standins/watchhk/operation.h"
#include "support/system.h"

namespace capture {
namespace {

// Where setups unpack themselves, or put a copy of themselves that goes on when they end: the temporary folder, and
// the folders that setups make of their own.
bool IsUnpackedSetup(const std::wstring& program) {
  const std::wstring folded = Folded(program);
  if (folded.find(L"~MSSETUP.T") != folded.npos || folded.find(L"_ISTMP") != folded.npos) return true;
  char temp[MAX_PATH];
  const DWORD length = GetTempPathA(MAX_PATH, temp);
  if (length == 0 || length >= MAX_PATH) return false;
  std::wstring folder = mw::Widen(std::string_view(temp, length));
  folder.erase(folder.find_last_not_of(L'\\') + 1);
  const std::wstring foldedFolder = Folded(WithLongNames(folder)) + L'\\';
  return folded.starts_with(foldedFolder);
}

// A program that the watched processes have written, anywhere else, is one that they install. It may be a part of the
// setup that goes on alone, or the program that the setup starts at its end for the user.
bool RunsInstalledProgram(Journal& journal, const std::wstring& program) {
  const std::vector<Member*> members = journal.Members();
  const bool isFirst = !members.empty() && members.front()->processId == GetCurrentProcessId();
  return !isFirst && journal.FollowsChildren() && !program.empty() && !IsUnpackedSetup(program) &&
         journal.HasPath(program);
}

// A name outside the code page is not found in the journal, and the program is then waited for like any other.
std::wstring OwnProgram() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return length != 0 && length < MAX_PATH ? WithLongNames(mw::Widen(std::string_view(path, length))) : std::wstring();
}

bool Join(const char* journalName) {
  const std::shared_ptr<Journal> journal = Journal::Open(journalName);
  if (!journal || journal->State() == JournalState::Over || !InstallInterceptors()) return false;
  const std::wstring program = OwnProgram();
  SetCurrentJournal(journal);
  const std::lock_guard lock(*journal);
  Member* const self = journal->FindMember(GetCurrentProcessId());
  if (self == nullptr) return true;
  self->entered = true;
  self->installed = RunsInstalledProgram(*journal, program);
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
