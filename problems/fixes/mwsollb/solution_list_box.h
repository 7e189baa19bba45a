// The object behind MwSolutionListBox.
#pragma once

#include "problems/fixes/mwsollb/mwsollb.h"
#include "problems/fixes/mwsollb/solution_lines.h"

class SolutionListBox final : public MwSolutionListBox {
 public:
  void Release() override { delete this; }
  int Attach(HWND placeholder, int mode, MwProblem* problem, MwProblemDetail* detail,
             SolutionListCallback callback) override;
  int GetDescription(char** text) override { return problem_ ? problem_->GetDescription(text) : 0; }
  int GetProblemId(int* id) override { return problem_ ? problem_->GetId(id) : 0; }
  int SetIgnore(int ignore) override;
  int IsFixed() override;
  int IsIgnored() override;
  int HasFix() override;
  int IsAutoFixAllowed() override;
  int GetSelectedCause(MwProblemCause** cause) override;
  int NextCause(int* index, char** text, int* id) override;
  int NextSolutionLine(int index, int* counter, char** text, int* id) override;
  int Fix(int automatic, int value, int* restartNeeded, int* second) override;
  int Clear() override;
  int Fill() override;

 private:
  MwSolution* SelectedSolution() const;
  bool AddCauses();
  bool AddCause(MwProblemCause& cause);
  bool Admits(MwProblemCause& cause, MwSolution& solution) const;
  bool AddSolution(MwSolution& solution, int number);

  MwProblem* problem_ = nullptr;  // null before Attach
  MwProblemDetail* detail_ = nullptr;
  int mode_ = 0;
  SolutionLines lines_{*this};
};
