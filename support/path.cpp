#include "support/path.h"

#include <algorithm>

#include "support/handle.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Calls one of the system's functions that fill a buffer with a path and return its length.
template <typename Call>
std::string PathFrom(Call call) {
  char buffer[MAX_PATH];
  const DWORD length = call(buffer, MAX_PATH);
  return length < MAX_PATH ? std::string(buffer, length) : std::string();
}

std::string_view WithoutBackslash(std::string_view folder) {
  const bool isRoot = folder.size() == 1 || (folder.size() == 3 && folder[1] == ':');
  if (!folder.empty() && IsSeparator(folder.back()) && !isRoot) folder.remove_suffix(1);
  return folder;
}

}  // namespace

std::string WithBackslash(std::string_view folder) {
  std::string result(folder);
  if (!result.empty() && !IsSeparator(result.back())) result += '\\';
  return result;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  return WithBackslash(folder).append(folder.empty() ? name : TrimLeft(name, "\\"));
}

std::string_view FileNameOf(std::string_view path) {
  const size_t separator = path.find_last_of("\\/:");
  return separator == kNone ? path : path.substr(separator + 1);
}

std::string_view FolderOf(std::string_view path) {
  return WithoutBackslash(path.substr(0, path.size() - FileNameOf(path).size()));
}

std::string_view ExtensionOf(std::string_view path) {
  const auto name = FileNameOf(path);
  return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string_view StemOf(std::string_view path) {
  const auto name = FileNameOf(path);
  return name.substr(0, name.rfind('.'));
}

std::string_view RootOf(std::string_view path) {
  if (path.starts_with("\\\\")) {
    const size_t afterServer = path.find('\\', 2);
    const size_t afterShare = afterServer == kNone ? kNone : path.find('\\', afterServer + 1);
    return path.substr(0, afterShare == kNone ? 0 : afterShare + 1);
  }
  const bool hasLetter = !path.empty() && ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
  return path.substr(0, hasLetter && path.substr(1, 2) == ":\\" ? 3 : 0);
}

std::string FullPath(const std::string& path) {
  char* name = nullptr;
  return PathFrom([&](char* buffer, DWORD size) { return GetFullPathNameA(path.c_str(), size, buffer, &name); });
}

std::string ShortPath(const std::string& path) {
  const std::string shortened =
      PathFrom([&](char* buffer, DWORD size) { return GetShortPathNameA(path.c_str(), buffer, size); });
  return shortened.empty() ? path : shortened;
}

std::string LongPath(std::string_view path) {
  const std::string_view name = FileNameOf(path);
  if (path.find('~') == path.npos || name.empty()) return std::string(path);
  const std::string folder = LongPath(FolderOf(path));
  WIN32_FIND_DATAA found;
  const SearchHandle search(FindFirstFileA(JoinPath(folder, name).c_str(), &found));
  return JoinPath(folder, search ? found.cFileName : name);
}

std::string FoldCase(std::string_view name) {
  std::string folded = ToUpper(name);
  const bool isAscii = std::ranges::all_of(folded, [](unsigned char c) { return c < 0x80; });
  if (!isAscii) CharUpperBuffA(folded.data(), folded.size());
  return folded;
}

bool SameName(std::string_view left, std::string_view right) {
  return left.size() == right.size() && FoldCase(left) == FoldCase(right);
}

bool IsWithin(std::string_view path, std::string_view folder) {
  return !folder.empty() && WithBackslash(FoldCase(path)).starts_with(WithBackslash(FoldCase(folder)));
}

bool IsDeviceName(std::string_view name) {
  const std::string stem = ToUpper(TrimRight(name.substr(0, name.find_first_of(".:")), " "));
  if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT"))) return stem[3] >= '1' && stem[3] <= '9';
  constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$", "CONFIG$", "CONIN$", "CONOUT$"};
  return std::ranges::count(kDevices, stem) > 0;
}

bool NamesDevice(std::string_view path) {
  const std::string_view last = path.substr(path.find_last_of("\\/") + 1);
  return ReplaceAll(path.substr(0, 4), "/", "\\") == "\\\\.\\" || IsDeviceName(last) || IsDeviceName(FileNameOf(path));
}

bool StaysInside(std::string_view relativePath) {
  if (relativePath.empty() || IsSeparator(relativePath.front()) || relativePath.find(':') != kNone) return false;
  const std::string path = ReplaceAll(relativePath, "/", "\\");
  return std::ranges::none_of(Split(path, '\\'), [](std::string_view component) {
    // Windows 9x reads "..." as two levels up, and every system drops blanks at the end.
    const bool leadsUp = component.starts_with("..") && TrimRight(component, ". ").empty();
    return leadsUp || IsDeviceName(component);
  });
}

std::string ModulePath(HMODULE module) {
  return PathFrom([&](char* buffer, DWORD size) { return GetModuleFileNameA(module, buffer, size); });
}

std::string ModuleFolder(HMODULE module) { return std::string(FolderOf(ModulePath(module))); }

std::string WindowsFolder() { return PathFrom(GetWindowsDirectoryA); }

std::string SystemFolder() { return PathFrom(GetSystemDirectoryA); }

std::string TempFolder() {
  return std::string(WithoutBackslash(PathFrom([](char* buffer, DWORD size) { return GetTempPathA(size, buffer); })));
}

std::string CurrentFolder() {
  return PathFrom([](char* buffer, DWORD size) { return GetCurrentDirectoryA(size, buffer); });
}

}  // namespace mw
