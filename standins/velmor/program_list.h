// The contents of a file database: the programs on the machine, each with the libraries that it imports.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmor {

struct Program {
  std::string path;
  std::string stamp;  // changes when the file does
  std::vector<std::string> libraries;
};

class ProgramList {
 public:
  // Nothing when the file cannot be read or is not a database.
  static std::optional<ProgramList> Load(const std::string& path);
  bool Save(const std::string& path) const;

  void Add(Program program);
  const std::vector<Program>& All() const { return programs_; }
  const Program* Find(const std::string& path) const;

  // The programs, still there, for which the loader would pick this very file.
  std::vector<std::string> UsersOf(const std::string& file) const;

 private:
  std::vector<Program> programs_;
  // Positions in programs_, by names with their case folded.
  std::map<std::string, size_t> byPath_;
  std::multimap<std::string, size_t> byLibrary_;
};

}  // namespace velmor
