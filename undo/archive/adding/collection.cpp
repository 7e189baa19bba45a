// The walk through the folders of an include list.
#include "undo/archive/adding/collection.h"

#include <algorithm>

#include "support/path.h"
#include "support/text.h"
#include "undo/archive/adding/folder_queue.h"
#include "undo/archive/io/disk.h"
#include "undo/archive/io/dos_time.h"
#include "undo/archive/selection.h"

namespace archive {
namespace {

// What has one of these is found only when it is asked for.
constexpr DWORD kSpecialAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;

void Enter(Context& context, NameIndex& index, const CollectedFile& file) {
  if (context.ownFiles.Contains(file.path) || !index.ArchiveAddName(file)) return;
  if (file.facts.IsFolder() || file.facts.size >= kFileSizeLimit) return;
  uint32_t& total = context.reporter.Extended().bytesInAll;
  total = static_cast<uint32_t>(std::min<uint64_t>(total + file.facts.size, UINT32_MAX));
}

// "." and ".." are steps of a pattern's path; stored, they would make an entry that no extraction accepts.
std::string WithoutSteps(const std::string& folder) {
  std::string result;
  for (const std::string_view name : mw::Split(folder, '/')) {
    if (name.find_first_not_of('.') != std::string_view::npos) result.append(name).append("/");
  }
  return result;
}

class Collection {
 public:
  Collection(Context& context, const std::string& exclude, const ZipOptions& options, NameIndex& index)
      : context_(context),
        options_(options),
        index_(index),
        exclusions_("", exclude, options.recurse),
        queue_(context.ownFiles) {}

  void Walk(const std::string& token) {
    const PathParts parts = ArchiveBreakName(token);
    const bool fromRoot = parts.folder.starts_with('/');
    base_ = parts.drive + (fromRoot ? "/" : "");
    folder_ = parts.folder.substr(fromRoot ? 1 : 0);
    if (options_.longNames) folder_ = ArchiveLongPath(base_, folder_);
    pattern_ = parts.name.empty() ? "*" : parts.name;
    foldedPattern_ = mw::FoldCase(pattern_);
    for (std::optional<std::string> subfolder = ""; subfolder; subfolder = queue_.ArchiveQueuePop()) Search(*subfolder);
  }

  bool IsComplete() const { return complete_; }

 private:
  void Search(const std::string& subfolder) {
    WIN32_FIND_DATAA found;
    const std::string mask = base_ + folder_ + subfolder + (options_.recurse ? "*" : pattern_);
    const mw::SearchHandle search(FindFirstFileA(WithBackslashes(mask).c_str(), &found));
    if (search) {
      do {
        if (ArchiveAcceptFound(found)) Consider(found, subfolder);
      } while (FindNextFileA(search.Get(), &found));
    }
    // A pattern may name a folder that is not there, but a subfolder was there a moment ago.
    const DWORD error = GetLastError();
    const bool foundNothing = error == ERROR_FILE_NOT_FOUND || (error == ERROR_PATH_NOT_FOUND && subfolder.empty());
    if (error != ERROR_NO_MORE_FILES && !foundNothing) complete_ = false;
    context_.reporter.ArchivePumpMessages();
  }

  bool ArchiveAcceptFound(const WIN32_FIND_DATAA& found) const {
    DWORD wanted = 0;
    if (options_.hiddenFiles) wanted |= FILE_ATTRIBUTE_HIDDEN;
    if (options_.systemFiles) wanted |= FILE_ATTRIBUTE_SYSTEM;
    if (options_.recurse || options_.fullFolders) wanted |= FILE_ATTRIBUTE_DIRECTORY;
    const std::string_view name = found.cFileName;
    return name != "." && name != ".." && (found.dwFileAttributes & kSpecialAttributes & ~wanted) == 0;
  }

  void Consider(const WIN32_FIND_DATAA& found, const std::string& subfolder) {
    const std::string longName = found.cFileName;
    const std::string shortName = found.cAlternateFileName[0] ? found.cAlternateFileName : longName;
    const std::string& matchedName = options_.longNames ? longName : shortName;
    // A long name with characters that the code pages lack could neither be opened nor be stored.
    const bool longNameWorks = SurvivesOem(longName) && longName.find('?') == std::string::npos;
    std::string name = longNameWorks ? matchedName : shortName;

    const FileFacts facts = FactsFrom(found);
    if (facts.IsFolder()) {
      name += '/';
      if (options_.recurse) queue_.ArchiveQueuePush(subfolder + name);
      if (!options_.fullFolders && !options_.subfolders) return;
    }
    const std::string place = base_ + folder_ + subfolder;
    if (!PassesFilters(facts) || !ArchiveMatchName(mw::FoldCase(matchedName), foldedPattern_)) return;
    if (exclusions_.Excludes(place + matchedName)) return;
    const std::string path = WithBackslashes(place + (longNameWorks ? longName : shortName));
    Enter(context_, index_, {StoredFolder(subfolder) + name, path, facts});
  }

  bool PassesFilters(const FileFacts& facts) const {
    if (options_.onlyChanged && !(facts.attributes & FILE_ATTRIBUTE_ARCHIVE)) return false;
    const std::optional<uint16_t>& from = options_.fromDate;
    const std::optional<uint16_t>& before = options_.beforeDate;
    if (!from && !before) return true;
    const uint16_t date = ArchiveFileTimeToDos(facts.lastWrite).date;
    const bool lateEnough = !from || date >= *from;
    const bool earlyEnough = !before || date < *before;
    // Two dates in the other order name the days to leave out.
    if (from && before && *from >= *before) return lateEnough || earlyEnough;
    return lateEnough && earlyEnough;
  }

  std::string StoredFolder(const std::string& subfolder) const {
    const std::string base = options_.keepDrive ? base_ : "";
    if (options_.fullFolders) return base + WithoutSteps(folder_) + subfolder;
    if (options_.subfolders) return base + subfolder;
    return std::string(mw::TrimRight(base, "/"));
  }

  Context& context_;
  const ZipOptions& options_;
  NameIndex& index_;
  const Selection exclusions_;
  FolderQueue queue_;
  bool complete_ = true;

  // The current token. Its base is its drive, with a slash when its folder starts at the root.
  std::string base_;
  std::string folder_;
  std::string pattern_;
  std::string foldedPattern_;
};

}  // namespace

bool ArchiveCollect(Context& context, const std::string& include, const std::string& exclude, const ZipOptions& options,
                    NameIndex& index) {
  Collection collection(context, exclude, options, index);
  for (const std::string& token : SplitList(include)) collection.Walk(token);
  return collection.IsComplete();
}

void ArchiveCollectOne(Context& context, const std::string& path, const std::string& storedName, NameIndex& index) {
  const std::optional<FileFacts> facts = FactsOf(path);
  if (!facts || (facts->attributes & kSpecialAttributes)) return;
  const std::string name = storedName.empty() ? ArchiveBreakName(path).name : WithSlashes(storedName);
  Enter(context, index, {name, WithBackslashes(path), *facts});
}

}  // namespace archive
