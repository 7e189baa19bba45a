// What every agent program needs: its switches, its own folder, and starting its neighbours.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "support/process.h"

namespace mw {

// How an agent starts another program.
inline constexpr DWORD kAgentStartFlags = CREATE_DEFAULT_ERROR_MODE | CREATE_NEW_PROCESS_GROUP | CREATE_NEW_CONSOLE;

// Whether one of the blank-separated tokens is `wanted`, in any case. Quotes have no meaning.
bool HasSwitch(std::string_view commandLine, std::string_view wanted);

// Joined in this order, the parts give the path. Each is cut to 255 characters.
struct PathParts {
  std::string drive;   // "C:"
  std::string folder;  // up to and including the last backslash or slash
  std::string name;
  std::string extension;  // from its dot
};
PathParts SplitPathParts(const std::string& path);

// The folder of the running program, ending in a backslash.
std::string OwnFolder();

// Starts a program that lies beside the running one, with that folder as its current one.
std::optional<Process> StartNeighbour(std::string_view fileName, std::string_view arguments = {});

// Shows a page of the monitors' property sheet; false when the properties launcher did not start.
bool LaunchPropertiesPage(int page);

}  // namespace mw
