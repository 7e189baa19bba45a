// Works on the stored log and ignore list from a process of its own, and exits with the manager's answer:
//   other_process undo | redo    the newest entry of the log
//   other_process ignore ID
//   other_process fix ID [DETAIL...]   after a check-up, the problem, or its details by their numbers from 1 in turn
//   other_process register             makes the sample problems' check, beside this program, part of every check-up
#include <cstdlib>
#include <string_view>

#include "interfaces/mwprbmgr.h"
#include "support/path.h"
#include "support/system.h"

namespace {

int Fix(int problemId, char** details, int detailCount) {
  MwProblemMgr* manager = CreateProblemMgr();
  MwProblemList* problems = nullptr;
  if (manager->RunCheckUp(nullptr) != CheckUpResult::Complete || !manager->GetProblemList(&problems)) return 0;
  MwProblem* problem = problems->FindById(problemId);
  if (!problem) return 0;
  if (detailCount == 0) return problem->Fix(nullptr, nullptr, 0, 0, nullptr, nullptr);
  MwItemList* list = nullptr;
  if (!problem->GetDetails(&list)) return 0;
  int fixed = 1;
  for (int i = 0; i < detailCount; ++i) {
    auto* detail = static_cast<MwProblemDetail*>(list->First());
    for (int number = std::atoi(details[i]); detail && number > 1; --number) {
      detail = static_cast<MwProblemDetail*>(list->Next());
    }
    fixed = fixed && detail && problem->Fix(nullptr, detail, 0, 0, nullptr, nullptr);
  }
  return fixed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  MwIgnoreList* ignored = nullptr;
  if (command == "ignore") return CreateProblemMgr()->GetIgnoreList(&ignored) && ignored->Add(argv[2], "From afar");
  if (command == "fix") return Fix(std::atoi(argv[2]), argv + 3, argc - 3);
  if (command == "register") {
    const std::string library = mw::JoinPath(mw::ModuleFolder(nullptr), "sampleprb.dll");
    return RegisterProblemCheck("Sample problems", library.c_str(), "CheckSamples", kLevelCritical);
  }

  MwProblemLog* log = nullptr;
  MwItemList* entries = nullptr;
  if (!CreateProblemMgr()->GetProblemLog(&log) || !log->GetEntries(&entries) || entries->IsEmpty()) return 0;
  auto* entry = static_cast<MwLogEntry*>(entries->Last());
  return command == "undo" ? entry->Undo(nullptr) : entry->Redo(nullptr);
}
