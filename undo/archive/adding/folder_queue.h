// The subfolders that a collection has yet to search, first in, first out, in a temporary file.
#pragma once

#include <optional>
#include <string>

#include "undo/archive/io/temp_file.h"

namespace archive {

// Failures are thrown.
class FolderQueue {
 public:
  explicit FolderQueue(OwnFiles& ownFiles) : file_(ownFiles) {}

  void ArchiveQueuePush(const std::string& subfolder) { ArchiveWriteBlock(file_.File(), subfolder + '\n'); }

  // Nothing when the queue is empty. Throws kItemsSkipped for a path that is too long for the system.
  std::optional<std::string> ArchiveQueuePop() {
    if (readPosition_ == file_.File().Written()) return std::nullopt;
    const std::string text = file_.File().ReadUpTo(readPosition_, MAX_PATH);
    const size_t length = text.find('\n');
    if (length == std::string::npos) throw Error{text.size() == MAX_PATH ? kItemsSkipped : kReadFailed};
    readPosition_ += length + 1;
    return text.substr(0, length);
  }

 private:
  TempFile file_;
  uint64_t readPosition_ = 0;
};

}  // namespace archive
