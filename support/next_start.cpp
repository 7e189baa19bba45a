// WININIT.INI is edited as text, because the profile functions cannot write a second line with the key "NUL".
#include "support/next_start.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr char kSection[] = "[rename]";
constexpr char kNowhere[] = "NUL";

bool IsWindows9x() {
  OSVERSIONINFOA version{sizeof version};
  return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

// The lines are carried out under DOS, which knows only short names in its own code page.
std::string DosPath(const std::string& path) {
  std::string result = PathExists(path) ? ShortPath(path)  //
                                        : JoinPath(ShortPath(std::string(FolderOf(path))), FileNameOf(path));
  CharToOemBuffA(result.data(), result.data(), result.size());
  return result;
}

std::string WithRenameLine(std::string_view text, const std::string& target, const std::string& source) {
  std::vector<std::string> lines;
  for (const std::string_view line : SplitLines(text)) lines.emplace_back(line);

  auto section = std::ranges::find_if(lines, [](const auto& line) { return StartsWithNoCase(Trim(line), kSection); });
  if (section == lines.end()) section = lines.insert(section, kSection);
  auto end = std::find_if(section + 1, lines.end(), [](const auto& line) { return Trim(line).starts_with('['); });
  while (Trim(end[-1]).empty()) --end;

  // A later move to the same target takes the place of the earlier one.
  const auto kept = std::remove_if(
      section + 1, end, [&](const auto& line) { return target != kNowhere && StartsWithNoCase(line, target + "="); });
  lines.insert(lines.erase(kept, end), target + "=" + source);
  return Join(lines, "\r\n") + "\r\n";
}

std::string WinInitPath() { return JoinPath(WindowsFolder(), "WININIT.INI"); }

bool AddRenameLine(const std::string& target, const std::string& source) {
  const std::string path = WinInitPath();
  // Windows 9x holds back what was written through the profile functions until it is told to flush.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
  const auto text = ReadWholeFile(path);
  return (text || LastErrorIsNotFound()) && SaveFile(path, WithRenameLine(text.value_or(""), target, source));
}

// "!\??\C:\x" is "C:\x".
std::string FromNtPath(std::string_view path) {
  constexpr std::string_view kPrefix = R"(\??\)";
  const size_t prefix = path.find(kPrefix);
  return LongPath(prefix == path.npos ? path : path.substr(prefix + kPrefix.size()));
}

void AddRegistryMoves(std::vector<ScheduledMove>& moves) {
  const auto key = RegKey::Open(HKEY_LOCAL_MACHINE, kScheduledMovesKey);
  const auto value = key ? key->Value(kScheduledMovesValue) : std::nullopt;
  if (!value) return;
  const auto paths = Split(value->data, '\0');
  for (size_t at = 0; at + 1 < paths.size() && !paths[at].empty(); at += 2) {
    moves.push_back({FromNtPath(paths[at]), FromNtPath(paths[at + 1])});
  }
}

void AddWinInitMoves(std::vector<ScheduledMove>& moves) {
  constexpr size_t kLargestSection = 32767;
  std::string lines(kLargestSection, '\0');
  lines.resize(GetPrivateProfileSectionA("rename", lines.data(), lines.size(), WinInitPath().c_str()));
  OemToCharBuffA(lines.data(), lines.data(), lines.size());
  for (const std::string_view line : Split(lines, '\0')) {
    const size_t equals = line.find('=');
    if (equals == line.npos) continue;
    const std::string_view target = line.substr(0, equals);
    moves.push_back({LongPath(line.substr(equals + 1)), EqualNoCase(target, kNowhere) ? "" : LongPath(target)});
  }
}

}  // namespace

bool DeleteAtNextStart(const std::string& path) {
  if (IsWindowsNT()) return MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  return IsWindows9x() && AddRenameLine(kNowhere, DosPath(path));
}

bool MoveAtNextStart(const std::string& source, const std::string& target) {
  if (IsWindowsNT()) {
    return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING);
  }
  return IsWindows9x() && AddRenameLine(DosPath(target), DosPath(source));
}

bool RemoveFolderAtNextStart(const std::string& path) { return IsWindowsNT() && DeleteAtNextStart(path); }

std::vector<ScheduledMove> ScheduledMoves() {
  std::vector<ScheduledMove> moves;
  AddRegistryMoves(moves);
  AddWinInitMoves(moves);
  return moves;
}

}  // namespace mw
