// Taking paths apart and putting them together, and the folders of the system. No folder that these functions return
// ends in a backslash, unless it is the root of a drive.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace mw {

// One backslash between the two; `name` alone when the folder is empty.
std::string JoinPath(std::string_view folder, std::string_view name);
std::string WithBackslash(std::string_view folder);

std::string_view FileNameOf(std::string_view path);   // "C:\a\b.txt" gives "b.txt"
std::string_view FolderOf(std::string_view path);     // "C:\a"; "C:\" for "C:\a"; empty for a bare name
std::string_view ExtensionOf(std::string_view path);  // ".txt"; empty when there is none
std::string_view StemOf(std::string_view path);       // "b"

// "C:\" or "\\server\share\"; empty for any other beginning.
std::string_view RootOf(std::string_view path);

// The absolute form, without "." and ".."; empty when it cannot be made.
std::string FullPath(const std::string& path);

// The form with 8.3 names; the path as it is when it has none, or does not exist.
std::string ShortPath(const std::string& path);

// The path with the long name in place of each 8.3 alias that exists.
std::string LongPath(std::string_view path);

// Upper case as the system sees it, accented letters included: the key under which names of files, keys and values
// are equal.
std::string FoldCase(std::string_view name);
bool SameName(std::string_view left, std::string_view right);

// Whether `path` is `folder` or lies below it, going by whole components and ignoring case.
bool IsWithin(std::string_view path, std::string_view folder);

// Whether a component is CON, NUL, COM1 or another device, with or without an extension.
bool IsDeviceName(std::string_view name);

// Whether opening `path` would open a device, not a file: a "\\.\" path, or one whose last part names a device.
// Windows opens a device under any folder and with any extension, and a read from one may wait for ever.
bool NamesDevice(std::string_view path);

// Whether a name from outside stays inside the folder to which it is joined: it is not empty, and has no root, drive,
// ".." or device.
bool StaysInside(std::string_view relativePath);

// These are empty when the system does not tell. A null module is the running program.
std::string ModulePath(HMODULE module);
std::string ModuleFolder(HMODULE module);
std::string WindowsFolder();
std::string SystemFolder();
std::string TempFolder();
std::string CurrentFolder();

}  // namespace mw
