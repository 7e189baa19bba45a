// InstWatch's command line. The switches are described in interfaces/instwatch.h.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace instwatch {

struct Options {
  std::string command;
  DWORD processId = 0;
  std::string archive;
  std::string description;
  bool appends = false;
  bool asksNothing = false;
  bool watchesChildren = false;
  bool recordsIniEntries = false;
  bool showsProgress = false;
  bool showsIcon = false;
  bool showsSettings = false;

  // For messages.
  std::string ProgramName() const { return command.empty() ? "process " + std::to_string(processId) : command; }
};

// Nothing for an unknown or malformed switch, or when there is nothing to do.
std::optional<Options> ParseOptions(std::string_view arguments);

}  // namespace instwatch
