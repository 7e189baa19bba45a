// Records a fix's operations in its problem, with the content that each file had before.
#include <algorithm>
#include <cstdarg>
#include <utility>

#include "problems/model/problem.h"
#include "standins/file_image.h"
#include "support/path.h"
#include "support/system.h"

namespace {

// Zero for a code that we do not know. The last text of a known one names the file or its folder.
size_t TextCountOf(long code) {
  switch (code) {
    case kOpFileChanged:
      return 1;
    case kOpFileCopied:
      return 2;
    case kOpLineInsertedBefore:
    case kOpLineInsertedAfter:
    case kOpLineReplaced:
    case kOpLineRemovedBefore:
    case kOpLineRemovedAfter:
      return 3;
    default:
      return 0;
  }
}

std::string ChangedPathOf(const FixRecord& record) {
  const std::string& target = record.texts.back();
  const bool intoFolder = record.code == kOpFileCopied && mw::IsFolder(target);
  return mw::FullPath(intoFolder ? mw::JoinPath(target, mw::FileNameOf(record.texts.front())) : target);
}

// Sets the record's path, spelled as at the file's first mention, and keeps the file's content at that mention.
bool KeepFileOf(FixRecord& record, FixJournal& journal) {
  const std::string path = ChangedPathOf(record);
  if (path.empty()) return false;
  const auto known =
      std::ranges::find_if(journal.files, [&](const FileBeforeFix& file) { return mw::SameName(file.path, path); });
  if (known != journal.files.end()) {
    record.path = known->path;
    return true;
  }
  std::optional<FileImage> before = record.code == kOpFileCopied ? FileImage{} : ReadFileImage(path);
  if (!before) return false;
  journal.files.push_back({path, std::move(*before)});
  record.path = path;
  return true;
}

bool AddRecord(FixRecord record, FixJournal& journal) {
  const size_t textCount = TextCountOf(record.code);
  const size_t filesBefore = journal.files.size();
  if (textCount > 0 && (record.texts.size() != textCount || !KeepFileOf(record, journal))) return false;
  journal.records.push_back(std::move(record));
  // A refused file stays in the journal, so that the manager can still take back what the fix changes regardless.
  return journal.files.size() == filesBefore || !journal.fileAdded || journal.fileAdded(journal);
}

}  // namespace

int ProblemElem::LogFixOperation(long code, int one, ...) {
  va_list arguments;
  va_start(arguments, one);
  const bool recorded = mw::Guarded(false, [&] {
    FixRecord record = {code};
    while (const char* text = va_arg(arguments, const char*)) record.texts.emplace_back(text);
    if (!fixJournal) fixJournal = new FixJournal;
    return AddRecord(std::move(record), *fixJournal);
  });
  va_end(arguments);
  return recorded;
}
