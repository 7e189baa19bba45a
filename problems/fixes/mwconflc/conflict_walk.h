// Matches the entries of one conflict database against one application.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "problems/model/problem.h"

namespace conflicts {

class ConflictWalk {
 public:
  ConflictWalk(HWND window, std::string application, MW_List& problems)
      : window_(window), application_(std::move(application)), problems_(problems) {}

  // Answers as CheckAppConflicts does. Throws when memory is short.
  int Run(const std::string& database);

 private:
  void Examine(std::string_view key, std::string_view value);
  void AddDetail(int problemId, const std::string& text, const std::string& driver, const std::string& extra);
  std::string IgnoreId(int problemId, const char* detailText) const;

  HWND window_;
  std::string application_;
  std::string checksum_;
  MW_List& problems_;
};

}  // namespace conflicts
