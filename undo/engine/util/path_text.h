// Scanning paths by characters: in a double-byte code page the second byte of a character can look like a backslash.
#pragma once

#include <string>
#include <string_view>

namespace undo {

/// The number of bytes of the character at `position`.
size_t CharacterLength(std::string_view text, size_t position);

/// The first or last single-byte character that is one of `characters`; npos when there is none.
size_t FindFirstOf(std::string_view text, std::string_view characters);
size_t FindLastOf(std::string_view text, std::string_view characters);

std::string_view WithoutFinalBackslash(std::string_view path);
/// An empty path stays empty.
std::string WithFinalBackslash(std::string_view path);
/// Up to and including the last backslash; empty when there is none.
std::string_view FolderPart(std::string_view path);

struct PathParts {
  std::string_view drive;
  std::string_view folder;
  std::string_view name;
  std::string_view extension;
};

/// As DLUTIL_SplitPath.
PathParts SplitPath(std::string_view path);

struct CommandParts {
  std::string program;
  std::string arguments;
};

/// As DLUTIL_SplitCmdLine.
CommandParts SplitCommand(std::string_view line);

}  // namespace undo
