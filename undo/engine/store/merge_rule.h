// What becomes of a record when a second change to the same thing arrives.
#pragma once

#include <cstdint>

namespace undo {

/// The state after `incoming` follows `existing`, or MAKEDIF_STATE_CANCELLED when the two undo each other.
uint32_t MergedState(uint32_t existing, uint32_t incoming, bool isContainer);

}  // namespace undo
