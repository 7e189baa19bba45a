// The engine's own message boxes, for records that no hook answers.
#pragma once

#include "undo/archive/et4.h"

namespace archive {

// Shows a notice or a question and returns the button pressed. A progress record shows nothing and answers OK.
int16_t AnswerByMessageBox(const CPrintRecord& record);

}  // namespace archive
