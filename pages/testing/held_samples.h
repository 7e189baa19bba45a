// Makes the sample check or a sample fix slow, so that a test can act while it runs.
#pragma once

#include <functional>

#include "standins/mwprbmgr/samples/sample_problems.h"

namespace mw::test {

// Calls `start`, waits until a check or a fix has begun, calls `meanwhile` and lets the work go on. The work may be in
// another process, or inside `start`: `meanwhile` is then called from its message pump.
void WhileHeld(const std::function<void()>& start, const std::function<void()>& meanwhile);

}  // namespace mw::test
