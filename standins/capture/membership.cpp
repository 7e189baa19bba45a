// Claims processes for a journal and enters them.
#include "standins/capture/membership.h"

#include <mutex>

#include "standins/hooking/native_api.h"
#include "standins/hooking/remote_call.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"

namespace capture {
namespace {

using hooking::ProcessInfo;

// Long enough for a process that is still loading from a floppy disk, or has to start the installer service first.
constexpr DWORD kEntryTimeoutMs = 120'000;

std::string HookLibrary() { return mw::JoinPath(mw::ModuleFolder(mw::ThisModule()), "WATCHHK.DLL"); }

std::string ClaimName(DWORD processId) { return hooking::GlobalName("MendwellWatched." + std::to_string(processId)); }

// The system starts it on behalf of whichever program needs it first, and it outlives that program.
bool IsSystemHelper(const ProcessInfo& process) { return process.IsNamed(L"explorer.exe"); }

// The window of a console program, where the system gives it a process of its own. It changes nothing of the program's.
// Entered while it starts up, it can end at once, and leave the program waiting for its console for ever.
bool IsConsoleHost(const ProcessInfo& process) { return process.IsNamed(L"conhost.exe"); }

HANDLE GiveToMonitor(const mw::Handle& monitor, const mw::Handle& object) {
  HANDLE given = nullptr;
  const bool done =
      DuplicateHandle(GetCurrentProcess(), object.Get(), monitor.Get(), &given, 0, FALSE, DUPLICATE_SAME_ACCESS);
  return done ? given : nullptr;
}

// Makes the process a member. Null when it is not to be entered: it is a member already, a console host, watched by
// another monitor or out of reach, or the monitoring is over.
//
// The monitor holds the handles, so the claim ends with the monitoring, and until then the id is not used again.
Member* Claim(Journal& journal, const ProcessInfo& process, bool guest) {
  const std::string claimName = ClaimName(process.id);
  const std::lock_guard lock(journal);
  if (journal.State() == JournalState::Over || process.id == journal.MonitorProcessId() || IsConsoleHost(process)) {
    return nullptr;
  }
  const Member* known = journal.FindMember(process.id);
  if (known != nullptr && known->process != nullptr) return nullptr;
  Member* const member = journal.AddMember(process.id, process.name, guest || IsSystemHelper(process));
  const mw::Handle monitor(OpenProcess(PROCESS_DUP_HANDLE, FALSE, journal.MonitorProcessId()));
  mw::Handle handle(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process.id));
  if (!handle) handle = mw::Handle(OpenProcess(SYNCHRONIZE, FALSE, process.id));
  const mw::Handle claim(CreateEventA(nullptr, TRUE, FALSE, claimName.c_str()));
  if (!claim || GetLastError() == ERROR_ALREADY_EXISTS || !member || !monitor || !handle) return nullptr;
  member->claim = GiveToMonitor(monitor, claim);
  member->process = GiveToMonitor(monitor, handle);
  return member->process != nullptr ? member : nullptr;
}

bool EnterRunning(const Journal& journal, DWORD processId) {
  return hooking::CallInProcess(processId, {HookLibrary(), "EnterRunningProcess", journal.Name()}, kEntryTimeoutMs);
}

}  // namespace

bool CanEnterProcesses() { return hooking::HasNativeApi() && mw::IsFile(HookLibrary()); }

bool IsWatched(DWORD processId) {
  return static_cast<bool>(mw::Handle(OpenEventA(SYNCHRONIZE, FALSE, ClaimName(processId).c_str())));
}

bool EnterProcessTree(Journal& journal, const ProcessInfo& process, bool guest) {
  const Member* member = Claim(journal, process, guest);
  if (member == nullptr) return false;
  const bool entered = EnterRunning(journal, process.id) && member->entered;
  if (journal.FollowsChildren()) {
    // Listed only now: a child that is started from here on is entered by its parent.
    for (const ProcessInfo& other : hooking::RunningProcesses()) {
      if (other.IsChildOf(process)) EnterProcessTree(journal, other, member->guest);
    }
  }
  return entered;
}

void EnterNewChild(Journal& journal, const ProcessInfo& child, HANDLE firstThread) {
  if (Claim(journal, child, IsGuest(journal)) != nullptr) {
    hooking::CallAtStart(child.id, firstThread, {HookLibrary(), "EnterNewProcess", journal.Name()});
  }
}

void EnterAgain(Journal& journal, Member& member) {
  constexpr DWORD kTimeToEndMs = 2000;  // A process that is on its way out takes no new thread.
  if (member.entered && !HasEnded(member) && !EnterRunning(journal, member.processId) &&
      WaitForSingleObject(member.process, kTimeToEndMs) == WAIT_TIMEOUT) {
    member.entered = false;
  }
}

bool IsGuest(Journal& journal) {
  const std::lock_guard lock(journal);
  const Member* self = journal.FindMember(GetCurrentProcessId());
  return self != nullptr && self->guest;
}

bool IsLaunchedProgram(Member& member) {
  // Looked up, so that the watched processes, which link this too, do not load USER32.DLL for it.
  static const HMODULE user = LoadLibraryA("USER32.DLL");
  static auto* const waitForInputIdle = mw::FindExport<decltype(WaitForInputIdle)>(user, "WaitForInputIdle");
  return member.installed && member.process != nullptr && waitForInputIdle != nullptr &&
         waitForInputIdle(member.process, 0) == 0;
}

bool HasEnded(Member& member) {
  member.ended = member.ended || member.process == nullptr || WaitForSingleObject(member.process, 0) != WAIT_TIMEOUT;
  return member.ended;
}

}  // namespace capture
