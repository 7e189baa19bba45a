// Plants problems for the tests and the demo. It overwrites CONFIG.SYS, so it is for throw-away machines only.
//
// A check-up finds them once mwsetup has registered the checks. Planting again brings a fixed problem back.
// Each function throws std::runtime_error when a file cannot be written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace planted {

// The file that the problem's fix changes.
struct FileChange {
  int problemId;
  std::string path;
  std::optional<std::string> broken;  // its bytes now and after an undo; nothing when it is missing
  std::string fixed;                  // its bytes after the fix and after a redo
};

// A critical problem with one detail.
FileChange ConflictingDriver();

// A potential problem with two details, in a file with the empty lines and odd line ends that only a faithful undo
// keeps.
FileChange BrokenConfigSys();

// A potential problem without details.
FileChange MissingPrinterDriver();

// Writes a database of the entries (see MakeConflictDatabase) and lists it for the application.
void ConflictDatabase(const std::string& path, const std::string& application, std::string_view entries);

// Makes a new version of `target` the application's one patch, and returns the path of the patch's file.
std::string Patch(const std::string& application, const std::string& target, std::string_view content);

}  // namespace planted
