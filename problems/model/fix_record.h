// What a fix tells ProblemElem::LogFixOperation about the changes that it makes, and what is kept of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The operation codes, each with its texts in order.
//
// The first operation that names a file also keeps the file's bytes as they are on disk at that moment, and those are
// what an undo puts back. So log a change BEFORE the file is written. The one exception is kOpFileCopied.
enum FixOperationCode : long {
  kOpFileCopied = 1,          // copied file, target folder; logged after a copy that has replaced no file
  kOpLineInsertedBefore = 6,  // new line, existing line, file path
  kOpLineInsertedAfter = 7,   // new line, existing line, file path
  kOpLineReplaced = 8,        // old line, new line, file path
  kOpLineRemovedBefore = 18,  // removed line, the line after it, file path
  kOpLineRemovedAfter = 19,   // removed line, the line before it, file path
  kOpFileChanged = 100,       // file path; the file is about to be created, replaced or deleted
};

struct FixRecord {
  long code = 0;
  std::vector<std::string> texts;
  std::string path;  // the full path of the file that the operation changes; empty when it cannot be reversed
};

// A file's content at one moment.
struct FileImage {
  bool exists = false;
  std::string bytes;

  bool operator==(const FileImage&) const = default;
};

struct FileBeforeFix {
  std::string path;
  FileImage image;
};

// What has been logged for a problem and not yet been collected by the problem manager.
struct FixJournal {
  std::vector<FixRecord> records;
  std::vector<FileBeforeFix> files;  // one for each distinct path of the records

  // Told of each file at its first mention, with its record added, before the operation's answer lets the fix change
  // the file: the problem manager stores here what it needs to take the file back. False makes the answer 0, and keeps
  // the record and the file, for the manager to take back what the fix may change regardless.
  std::function<bool(const FixJournal&)> fileAdded;
};
