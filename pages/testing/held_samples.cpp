// Holds the samples' work with their marker file, and acts from a timer.
#include "pages/testing/held_samples.h"

#include <exception>
#include <utility>

#include "support/file.h"

namespace mw::test {
namespace {

const std::function<void()>* pending = nullptr;
std::exception_ptr failure;

void CALLBACK ActOnceHeld(HWND, UINT, UINT_PTR, DWORD) {
  if (!pending || !PathExists(kSampleHolding)) return;
  // A failed assertion throws, and must not do so through the system.
  try {
    (*std::exchange(pending, nullptr))();
  } catch (...) {
    failure = std::current_exception();
  }
  RemoveFile(kSampleHold);
}

}  // namespace

void WhileHeld(const std::function<void()>& start, const std::function<void()>& meanwhile) {
  constexpr UINT kTickMilliseconds = 20;
  WriteTestFile(kSampleHold, "");
  pending = &meanwhile;
  const UINT_PTR timer = SetTimer(nullptr, 0, kTickMilliseconds, ActOnceHeld);
  const ScopeExit stopTimer([&] { KillTimer(nullptr, timer); });
  start();
  REQUIRE(WaitUntil([] { return !pending; }));
  if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
}

}  // namespace mw::test
