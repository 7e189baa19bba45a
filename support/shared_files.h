// The counts under SharedDLLs, by which setups tell how many products use a file that they share. Setups of every age
// write them: under the long name or the 8.3 one, with "/" or "\", in any case, as a number or as text.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace mw {

inline constexpr char kSharedDllsKey[] = R"(Software\Microsoft\Windows\CurrentVersion\SharedDLLs)";

// The key under which two names of one file are equal, as the file system takes them: the full path with "\" for
// "/", without blanks around it, each 8.3 alias that exists in its long form, folded case. Empty for a name that is
// not a full path on a drive of this machine, which would otherwise be taken from wherever the caller runs.
std::string FileKey(std::string_view name);

// The users that the counts under any name of `path` hold together. Nothing when a count is there that is not a
// number, or when the counts cannot be read, for then nobody can tell.
std::optional<DWORD> SharedUsers(const std::string& path);

// Counts one user more: under the name of the count that is there, in its type, or else under `path`.
bool AddSharedUser(const std::string& path);

// Takes one user off the count under `listed` when that is a name of `path`, else off the first count under another
// name of it; a count that reaches 0 is deleted. Returns the users that remain under all its names, nothing when one
// of them is not a number, or when the counts cannot be read or lowered: such a file stays.
std::optional<DWORD> TakeSharedUser(const std::string& path, std::string_view listed = {});

}  // namespace mw
