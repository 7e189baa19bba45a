// The journal under conditions that a watched program cannot be made to produce on cue.
#include "standins/capture/journal.h"

#include "standins/capture/outcome.h"
#include "testkit/testkit.h"

using namespace capture;
using namespace mw::test;

TEST_CASE("the lock is taken over from a thread that died with it") {
  const auto journal = Journal::Create(L"C:\\Work", true, JournalState::Recording);
  JoinThread(mw::StartThread([&] { journal->lock(); }).Get());
  Async taker([&] {
    journal->lock();
    return journal->IsLockedByThisThread();
  });
  CHECK(taker.Result());
}

TEST_CASE("a full journal keeps what it has, for every process, and the user is told") {
  const auto monitor = Journal::Create(L"C:\\Work", true, JournalState::Recording);
  const auto watched = Journal::Open(monitor->Name());
  const std::wstring longName(30'000, L'x');
  DWORD added = 0;
  watched->lock();
  while (watched->AddMember(added, longName, false) != nullptr) watched->FindMember(added++)->entered = true;
  watched->unlock();

  monitor->lock();
  CHECK(monitor->Members().size() == added);
  CHECK(monitor->FindMember(added - 1)->Name().size() == longName.size());
  CHECK(WorkOutOutcome(*monitor).unrecorded ==
        std::vector<std::string>{"There was not enough memory to record every change."});
}
