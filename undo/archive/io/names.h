// Names as the engine handles them: in the ANSI code page, and converted only where a record is read or written.
#pragma once

#include <string>
#include <string_view>

namespace archive {

std::string ToOem(std::string_view ansi);
std::string FromOem(std::string_view oem);

// What a name from UTF-8 holds in place of each character that the ANSI code page lacks, and of each byte that is no
// valid UTF-8. The system's nearest fit (an O for an omega) would pass one name off as another.
inline constexpr char kUnmappable = '_';

std::string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::string_view ansi);

// Whether an archive can hold the name as it is.
bool SurvivesOem(std::string_view ansi);

// Upper case, except for the letters whose capital the OEM code page lacks.
std::string StorableUpperCase(std::string_view ansi);

// One byte, or two where the code page has double-byte characters; empty for an empty text.
std::string_view FirstCharacter(std::string_view text);

// What separates the names of a list.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string WithSlashes(std::string_view path);

// Without its "." parts: "./a/./b" is "a/b". A name that has nothing else, the folder itself, is "./".
std::string WithoutCurrentFolderParts(std::string_view path);
std::string WithBackslashes(std::string_view path);

// With slashes, and ready to take a name: it ends in a slash unless it is empty or a bare drive.
std::string AsFolder(std::string_view path);

bool ArchiveHasExtension(std::string_view path);

// With slashes; joined, the three give the path.
struct PathParts {
  std::string drive;   // "C:", "//server/share" or empty
  std::string folder;  // ends in a slash unless it is empty
  std::string name;
};

PathParts ArchiveBreakName(std::string_view path);

// For a name from an archive, which anybody may have written. False for one that could leave the destination (a parent
// folder, a network path, a drive unless `driveAllowed`), names a device, or holds a wildcard or a control character.
bool IsSafeEntryPath(std::string_view name, bool driveAllowed);

}  // namespace archive
