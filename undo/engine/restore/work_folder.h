// A folder beside an undo archive into which its members are extracted for reading.
#pragma once

#include <optional>
#include <string>

namespace undo {

/// The folder and what is in it go away with the object.
class WorkFolder {
 public:
  /// Makes no folder when the archive is not a file.
  explicit WorkFolder(std::string archive);
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  ~WorkFolder();

  /// Empty when it could not be made.
  const std::string& Path() const { return path_; }

  /// The path of the extracted member.
  std::optional<std::string> Extract(const char* member) const;

 private:
  std::string archive_;
  std::string path_;
};

}  // namespace undo
