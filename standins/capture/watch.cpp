// Starts, pauses and finishes a monitoring, and waits for the end of its processes.
#include "standins/capture/watch.h"

#include <mutex>

#include "interfaces/change_monitor.h"
#include "standins/capture/membership.h"
#include "support/file.h"
#include "support/path.h"
#include "support/process.h"
#include "support/system.h"
#include "support/text.h"

namespace capture {
namespace {

constexpr DWORD kMembersCheckMs = 100;

// The folder in the form that the watched processes compare their paths with.
std::wstring CanonicalFolder(const char (&field)[watchsrv::kNameSize]) {
  // With its backslash, "C:" is the root and not the drive's current folder.
  const std::string folder(mw::FieldText(field));
  std::wstring full = mw::Widen(mw::FullPath(folder + '\\'));
  full.erase(full.find_last_not_of(L'\\') + 1);
  return WithLongNames(full);
}

bool AppendLines(const std::string& path, const std::vector<std::string>& lines) {
  const auto file = mw::File::Open(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
  return file && file.Seek(0, FILE_END) && file.Write(mw::Join(lines, "\r\n") + "\r\n");
}

mw::Handle CurrentThread() {
  HANDLE thread = nullptr;
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &thread, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  return mw::Handle(thread);
}

}  // namespace

std::unique_ptr<Watch> Watch::Start(DWORD id, const watchsrv::MonitorStartRequest& request) {
  const auto process = hooking::FindProcess(request.processObject);
  const bool followChildren = (request.mode & change_monitor::kWatchProcessTree) != 0;
  const bool paused = request.state == watchsrv::W95SRVR_STATUS_SUSPENDED;
  auto journal = Journal::Create(CanonicalFolder(request.folder), followChildren,
                                 paused ? JournalState::Paused : JournalState::Recording);
  if (!process || !journal) return nullptr;
  std::unique_ptr<Watch> watch(new Watch(id, request, std::move(journal)));
  const bool started = EnterProcessTree(*watch->journal_, *process, false) && watch->StartWaiter();
  return started ? std::move(watch) : nullptr;
}

Watch::Watch(DWORD id, const watchsrv::MonitorStartRequest& request, std::unique_ptr<Journal> journal)
    : journal_(std::move(journal)),
      noticeRoutine_(request.noticeRoutine),
      notice_{id, request.clientRecord, watchsrv::kNoticeOver},
      clientThread_(CurrentThread()),
      stopWaiting_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

Watch::~Watch() {
  Release();
  if (!finished_) {
    const std::lock_guard lock(*journal_);
    journal_->RetractPaths(0);  // Nobody will learn of these earlier versions.
  }
}

bool Watch::StartWaiter() {
  if (clientThread_ && stopWaiting_) waiter_ = mw::StartThread([this] { WaitForMembers(); });
  return static_cast<bool>(waiter_);
}

// A process makes its child a member before it ends itself, so waiting for one member at a time misses none. The
// setup's own processes are all but those that run the program that it has installed, once that waits for the user,
// so the list is looked at again now and then.
void Watch::WaitForMembers() {
  while (const HANDLE member = RunningMember()) {
    const HANDLE objects[] = {stopWaiting_.Get(), member};
    if (WaitForMultipleObjects(std::size(objects), objects, FALSE, kMembersCheckMs) == WAIT_OBJECT_0) return;
  }
  EndWithSetup();
  QueueUserAPC(noticeRoutine_, clientThread_.Get(), reinterpret_cast<ULONG_PTR>(&notice_));
}

// What the programs that run on do from now on is not the setup's doing. So the recording ends at once, and the disk
// is compared with the journal before they can change it further.
void Watch::EndWithSetup() {
  const std::lock_guard lock(*journal_);
  journal_->SetState(JournalState::Over);
  for (Member* member : journal_->Members()) {
    member->outlived = member->installed && !HasEnded(*member);
  }
  outcome_ = WorkOutOutcome(*journal_);
}

HANDLE Watch::RunningMember() {
  const std::lock_guard lock(*journal_);
  for (Member* member : journal_->Members()) {
    if (!member->guest && !HasEnded(*member) && !IsLaunchedProgram(*member)) return member->process;
  }
  return nullptr;
}

// Under the lock, so that a change that is under way is completed first.
bool Watch::ChangeState(JournalState state) {
  const std::lock_guard lock(*journal_);
  if (journal_->State() == JournalState::Over) return false;
  journal_->SetState(state);
  return true;
}

bool Watch::Pause() { return ChangeState(JournalState::Paused); }

bool Watch::Resume() {
  if (!ChangeState(JournalState::Recording)) return false;
  std::unique_lock lock(*journal_);
  const std::vector<Member*> members = journal_->Members();
  lock.unlock();
  for (Member* member : members) {
    EnterAgain(*journal_, *member);
  }
  return true;
}

// Lets go of the watched processes. Those that still run find the journal over and pass their calls through.
void Watch::Release() {
  if (released_) return;
  released_ = true;
  ChangeState(JournalState::Over);
  if (waiter_) {
    SetEvent(stopWaiting_.Get());
    WaitForSingleObject(waiter_.Get(), INFINITE);
  }
  const std::lock_guard lock(*journal_);
  for (const Member* member : journal_->Members()) {
    const mw::Handle claim(member->claim);
    const mw::Handle process(member->process);
  }
}

bool Watch::Finish() {
  if (!finished_) {
    finished_ = true;
    Release();  // The waiter may have worked out the outcome, and has ended now.
    const std::lock_guard lock(*journal_);
    if (!outcome_) outcome_ = WorkOutOutcome(*journal_);
    const std::string report = mw::JoinPath(mw::Narrow(journal_->Folder()), change_monitor::kUnrecordedName);
    userTold_ = outcome_->unrecorded.empty() || AppendLines(report, outcome_->unrecorded);
  }
  return userTold_;
}

const watchsrv::ChangeRecord* Watch::FirstChange() {
  nextChange_ = 0;
  return NextChange();
}

const watchsrv::ChangeRecord* Watch::NextChange() {
  return outcome_ && nextChange_ < outcome_->changes.size() ? &outcome_->changes[nextChange_++] : nullptr;
}

}  // namespace capture
