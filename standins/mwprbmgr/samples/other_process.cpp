// Works on the stored log and ignore list from a process of its own, and exits with the manager's answer:
//   other_process undo | redo    the newest entry of the log
//   other_process ignore ID
#include <string_view>

#include "interfaces/mwprbmgr.h"

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  MwIgnoreList* ignored = nullptr;
  if (command == "ignore") return CreateProblemMgr()->GetIgnoreList(&ignored) && ignored->Add(argv[2], "From afar");

  MwProblemLog* log = nullptr;
  MwItemList* entries = nullptr;
  if (!CreateProblemMgr()->GetProblemLog(&log) || !log->GetEntries(&entries) || entries->IsEmpty()) return 0;
  auto* entry = static_cast<MwLogEntry*>(entries->Last());
  return command == "undo" ? entry->Undo(nullptr) : entry->Redo(nullptr);
}
