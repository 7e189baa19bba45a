// One walk over the drives that lists their programs, done in small steps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "interfaces/velmor.h"
#include "standins/velmor/program_list.h"

namespace velmor {

class Scan {
 public:
  // Programs that have not changed since `earlier` are not read again. The new list is saved to `path`.
  Scan(ProgramList earlier, std::string path, Callback progress, const std::string& exceptions, DWORD mode);

  // Does a little work. Once there is none left, gives the result: 0 or an error code.
  std::optional<DWORD> Step();

  Callback Progress() const { return progress_; }
  ProgramList TakeList() { return std::move(list_); }

 private:
  void ChooseDrives();
  void ListFolder(const std::string& folder);
  void Examine(Program program);
  bool IsProgram(const std::string& name) const;
  DWORD Tell(Notice notice, ULONG_PTR item, DWORD total = 0);
  DWORD Tell(Notice notice, const std::string& text);

  const ProgramList earlier_;
  const std::string path_;
  const Callback progress_;
  const DWORD mode_;
  std::vector<std::string> leftOut_;
  std::vector<std::string> folders_;
  std::vector<Program> candidates_;
  ProgramList list_;
  bool started_ = false;
  bool stopped_ = false;
};

}  // namespace velmor
