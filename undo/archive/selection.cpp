// Matches names against patterns.
#include "undo/archive/selection.h"

#include <algorithm>

#include "support/path.h"

namespace archive {
namespace {

constexpr size_t kNone = std::string_view::npos;

std::vector<PathParts> Patterns(std::string_view list) {
  std::vector<PathParts> patterns;
  for (const std::string& token : SplitList(list)) {
    PathParts& pattern = patterns.emplace_back(ArchiveBreakName(mw::FoldCase(token)));
    if (pattern.name.empty()) pattern.name = '*';
  }
  return patterns;
}

}  // namespace

std::vector<std::string> SplitList(std::string_view list) {
  std::vector<std::string> tokens;
  while (!list.empty()) {
    const bool quoted = list.starts_with('"');
    if (quoted) list.remove_prefix(1);
    const auto end = quoted ? std::ranges::find(list, '"') : std::ranges::find_if(list, IsBlank);
    if (end != list.begin()) tokens.emplace_back(list.begin(), end);
    list = {end == list.end() ? end : end + 1, list.end()};
  }
  return tokens;
}

// Only the latest star is ever made to take more, which is enough and keeps any pattern from taking exponential time.
bool ArchiveMatchWildcard(std::string_view text, std::string_view pattern) {
  size_t inText = 0;
  size_t inPattern = 0;
  size_t afterStar = kNone;
  size_t starEnd = 0;
  while (inText < text.size()) {
    const std::string_view character = FirstCharacter(text.substr(inText));
    const std::string_view wanted = FirstCharacter(pattern.substr(inPattern));
    if (wanted == "*") {
      afterStar = ++inPattern;
      starEnd = inText;
    } else if (wanted == "?" || wanted == character) {
      inText += character.size();
      inPattern += wanted.size();
    } else if (afterStar != kNone) {
      starEnd += FirstCharacter(text.substr(starEnd)).size();
      inText = starEnd;
      inPattern = afterStar;
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of('*', inPattern) == kNone;
}

bool ArchiveMatchName(std::string_view name, std::string_view pattern) {
  if (pattern.ends_with("*.")) {
    if (ArchiveHasExtension(name)) return false;
    pattern.remove_suffix(1);
  } else if (pattern.ends_with("*.*")) {
    pattern.remove_suffix(2);
  }
  return ArchiveMatchWildcard(name, pattern);
}

Selection::Selection(std::string_view include, std::string_view exclude, bool subfolders)
    : include_(Patterns(include)), exclude_(Patterns(exclude)), subfolders_(subfolders) {}

bool Selection::ArchiveSelect(std::string_view path) const {
  const PathParts file = ArchiveBreakName(mw::FoldCase(path));
  const auto takes = [&](const PathParts& pattern) { return ArchiveMatchEntry(file, pattern); };
  return std::ranges::any_of(include_, takes) && !Excludes(path);
}

bool Selection::Excludes(std::string_view path) const {
  if (exclude_.empty()) return false;
  const PathParts file = ArchiveBreakName(mw::FoldCase(path));
  return std::ranges::any_of(exclude_, [&](const PathParts& pattern) {
    return pattern.folder.empty() ? ArchiveMatchName(file.name, pattern.name) : ArchiveMatchEntry(file, pattern);
  });
}

bool Selection::ArchiveMatchEntry(const PathParts& file, const PathParts& pattern) const {
  const bool inFolder = subfolders_ ? file.folder.starts_with(pattern.folder) : file.folder == pattern.folder;
  return inFolder && ArchiveMatchName(file.name, pattern.name);
}

}  // namespace archive
