// A problem library for the tests of the line editor, whose fix edits a file through it as the suite's fixes do.
#include "problems/fixes/mwgenc32/line_fixes.h"

#include "problems/fixes/mwgenc32/mwgenc32.h"
#include "problems/model/problem_dll.h"

extern "C" int WINAPI TidyLines(HWND, DWORD, DWORD, DWORD, ProblemElem* problem) {
  if (!problem || problem->parameterCount < 1) return 0;
  AsciiFile file(problem->parameters[0], nullptr, 1);
  file.SetProblemElem(problem);
  problem->fixResult =
      file.move_line("HIMEM", true, "EMM386", true, true) && file.remove_comments() && file.save(nullptr);
  return problem->fixResult;
}
