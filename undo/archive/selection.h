// Wildcard patterns, and the include and exclude lists made of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "undo/archive/io/names.h"

namespace archive {

// Splits a list at blanks and control characters. A token in double quotes may hold blanks.
std::vector<std::string> SplitList(std::string_view list);

// `*` matches any run of characters, slashes too, and `?` exactly one. Both have '/' as their only kind of slash.
bool ArchiveMatchWildcard(std::string_view text, std::string_view pattern);

// As ArchiveMatchWildcard, for two upper-case names. "*." at the end takes only names without an extension, and "*.*"
// takes those too.
bool ArchiveMatchName(std::string_view name, std::string_view pattern);

// An include and an exclude list. Case and drives do not matter, and a pattern without a name takes every name.
class Selection {
 public:
  // With `subfolders`, a pattern also takes the files below its folder.
  Selection(std::string_view include, std::string_view exclude, bool subfolders);

  bool ArchiveSelect(std::string_view path) const;
  bool Excludes(std::string_view path) const;

 private:
  bool ArchiveMatchEntry(const PathParts& file, const PathParts& pattern) const;

  std::vector<PathParts> include_;
  std::vector<PathParts> exclude_;
  bool subfolders_;
};

}  // namespace archive
