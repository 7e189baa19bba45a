// Files by wide paths of any length. A watched program can name files that the ANSI calls cannot.
//
// A path here is "C:\..." or "\\server\share\...", without a trailing backslash.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace capture {

struct FileState {
  enum class Kind : DWORD { Absent, File, Folder, Unknown };

  Kind kind = Kind::Absent;
  DWORD attributes = 0;
  FILETIME creationTime = {};
  FILETIME writeTime = {};
  ULARGE_INTEGER size = {};

  // Whether the kind, the size, the write time and the attributes that matter are equal.
  bool LooksLike(const FileState& other) const;
};

FileState ReadFileState(std::wstring_view path);

// The form in which the wide Win32 calls take a path of any length.
std::wstring Extended(std::wstring_view path);

// Upper case, for comparing paths.
std::wstring Folded(std::wstring_view text);

// The path with its last name as the folder lists it: long, and in its own case. Unchanged when there is no such file.
std::wstring WithListedName(std::wstring_view path);

// The path with every short name in it replaced by the long one.
std::wstring WithLongNames(std::wstring_view path);

// The names in a folder that match; nothing when it cannot be listed.
std::optional<std::vector<std::wstring>> ListNames(std::wstring_view folder, std::wstring_view pattern = L"*");

// False also when one of them cannot be read.
bool HaveSameBytes(std::wstring_view first, std::wstring_view second);

// Deletes a file even if it is read-only.
void Discard(std::wstring_view path);

}  // namespace capture
