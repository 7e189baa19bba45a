// Reads the two lists of moves for the next start: the registry value of Windows NT, and WININIT.INI of Windows 9x.
#include "standins/capture/scheduled_moves.h"

#include <windows.h>

#include <vector>

#include "standins/capture/wide_files.h"
#include "support/registry.h"
#include "support/system.h"

namespace capture {
namespace {

constexpr char kSessionManagerKey[] = R"(System\CurrentControlSet\Control\Session Manager)";
constexpr char kPendingMovesValue[] = "PendingFileRenameOperations";
constexpr size_t kMaxSectionSize = 32767;

// Takes the next text off a list of texts that each end in a NUL.
std::wstring_view TakeText(std::wstring_view& list) {
  const std::wstring_view text = list.substr(0, list.find(L'\0'));
  list.remove_prefix(std::min(text.size() + 1, list.size()));
  return text;
}

// An empty target asks for a deletion.
void AddMove(std::wstring_view source, std::wstring_view target, std::set<std::wstring>& paths) {
  if (!source.empty() && ReadFileState(source).kind != FileState::Kind::Absent) {
    paths.insert(WithLongNames(target.empty() ? source : target));
  }
}

// "!\??\C:\x" is "C:\x".
std::wstring_view WithoutPrefix(std::wstring_view path) {
  constexpr std::wstring_view kPrefix = LR"(\??\)";
  const size_t prefix = path.find(kPrefix);
  return prefix == path.npos ? path : path.substr(prefix + kPrefix.size());
}

void AddRegistryMoves(std::set<std::wstring>& paths) {
  const auto key = mw::RegKey::Open(HKEY_LOCAL_MACHINE, kSessionManagerKey);
  const auto stored = key ? key->Value(kPendingMovesValue) : std::nullopt;
  const std::wstring value = stored ? mw::Widen(stored->data) : L"";
  for (std::wstring_view list = value; !list.empty();) {
    const std::wstring_view source = TakeText(list);
    const std::wstring_view target = TakeText(list);
    AddMove(WithoutPrefix(source), WithoutPrefix(target), paths);
  }
}

void AddWinInitMoves(std::set<std::wstring>& paths) {
  std::string section(kMaxSectionSize, '\0');
  section.resize(GetPrivateProfileSectionA("rename", section.data(), section.size(), "WININIT.INI"));
  const std::wstring lines = mw::Widen(section);
  for (std::wstring_view list = lines; !list.empty();) {
    const std::wstring_view line = TakeText(list);
    const size_t equals = line.find(L'=');
    if (equals != line.npos) {
      const std::wstring_view target = line.substr(0, equals);
      AddMove(line.substr(equals + 1), Folded(target) == L"NUL" ? L"" : target, paths);
    }
  }
}

}  // namespace

std::set<std::wstring> ScheduledPaths() {
  std::set<std::wstring> paths;
  AddRegistryMoves(paths);
  AddWinInitMoves(paths);
  return paths;
}

}  // namespace capture
