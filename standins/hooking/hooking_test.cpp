// Patching functions. System-call stubs and entering other processes are covered by the tests of the capture.
#include "standins/hooking/function_patch.h"
#include "testkit/testkit.h"

namespace {

using Function = int WINAPI(int);
Function* beforeFirst;
Function* beforeSecond;

int WINAPI Doubled(int value) { return 2 * beforeFirst(value); }
int WINAPI Negated(int value) { return -beforeSecond(value); }

__attribute__((ms_hook_prologue, noipa)) int WINAPI Successor(int value) { return value + 1; }
__attribute__((noipa)) int WINAPI Plain(int value) { return value + 1; }

}  // namespace

TEST_CASE("patches of a function stack, and each can call what was there before") {
  REQUIRE(hooking::PatchFunction(reinterpret_cast<void*>(Successor), Doubled, &beforeFirst));
  CHECK(Successor(4) == 10);
  REQUIRE(hooking::PatchFunction(reinterpret_cast<void*>(Successor), Negated, &beforeSecond));
  CHECK(Successor(4) == -10);
}

TEST_CASE("a function whose beginning cannot be moved is left alone") {
  Function* original = nullptr;
  CHECK_FALSE(hooking::PatchFunction(reinterpret_cast<void*>(Plain), Doubled, &original));
  CHECK(Plain(4) == 5);
}
