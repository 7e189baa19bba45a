// Creates an output file and puts it in its place.
#include "undo/archive/extracting/output_file.h"

namespace archive {
namespace {

// What an extraction that was killed has left there would keep the new file from being made.
std::string PendingPathFor(const std::string& path) {
  mw::RecoverReplacement(path);
  return mw::NewVersionPath(path);
}

}  // namespace

OutputFile::OutputFile(const std::string& path, const std::optional<FileFacts>& existing)
    : path_(path), existing_(existing), pending_(existing ? PendingPathFor(path) : path, CREATE_NEW) {}

bool OutputFile::Finish() {
  if (existing_ && !ReplaceExisting()) return false;
  pending_.Keep();
  return true;
}

bool OutputFile::ReplaceExisting() {
  if (!pending_.File().Flush()) throw Error{kWriteFailed};
  pending_.Close();
  if (existing_->IsReadOnly()) SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_ARCHIVE);
  if (mw::SwapIn(pending_.Path(), path_)) return true;
  if (existing_->IsReadOnly()) SetFileAttributesA(path_.c_str(), existing_->attributes);
  return false;
}

}  // namespace archive
