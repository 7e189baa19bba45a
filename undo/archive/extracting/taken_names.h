// The files that one extraction has written, by every name that opens them.
#pragma once

#include <map>
#include <set>
#include <string>

namespace archive {

// Many names open one file: the case of a name does not count, nor either slash, nor a point or blank at its end, and
// an 8.3 alias opens its long name. Two entries of an archive that come out as one file would cost the first, so each
// file is known here by the name that the file system spells it with.
class TakenNames {
 public:
  // Whether `path` opens a file that this extraction has written.
  bool IsTaken(const std::string& path);

  // Notes the file that `path` opens, once it has been written.
  void Take(const std::string& path);

 private:
  // The full path as the file system spells each of its parts, in upper case. A part that does not exist stays as it
  // is given.
  std::string SpelledOnDisk(const std::string& path);

  std::set<std::string> taken_;
  std::map<std::string, std::string> folders_;  // How each folder was given, and how it is spelled.
};

}  // namespace archive
