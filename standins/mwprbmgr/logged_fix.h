// One entry of the fix log as it is kept on disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "problems/model/fix_record.h"

struct FileChange {
  std::string path;
  FileImage before;
  FileImage after;
  // False while the fix that changes the file runs, and for good when it was killed: `after` is then whatever the file
  // holds when the step is first undone.
  bool afterKnown = true;
};

// What one call of a fix entry did.
struct FixStep {
  std::string detailText;  // of the detail item that it worked on
  bool undone = false;
  std::vector<FixRecord> records;
  std::vector<FileChange> changes;

  // It changed files, and did nothing else that it has logged.
  bool IsReversible() const;
};

struct LoggedFix {
  int problemId = 0;
  std::string text;
  uint64_t time = 0;      // a FILETIME, in UTC
  bool byDetail = false;  // each step fixed one detail item; otherwise there is one step, for the whole problem
  std::vector<FixStep> steps;
};

std::string EncodeLoggedFix(const LoggedFix& fix);

// Nothing when the bytes are cut short or altered.
std::optional<LoggedFix> DecodeLoggedFix(std::string_view bytes);

// The sentence by which the log shows the operation.
std::string DescribeOperation(const FixRecord& record);
