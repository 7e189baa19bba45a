// The problem of the test library line_fixes.
#pragma once

// Its one parameter is the path of a start-up file. The automatic solution puts HIMEM before EMM386 and removes the
// comments, and does nothing else, so that an undo has no other edit to lean on.
#define PROBLEM_UNTIDY_LINES 7001
