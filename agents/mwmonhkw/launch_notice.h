// The notice of a program's start, and the settings that say which programs are watched.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace eventmon {

inline constexpr char kWindowClass[] = "DLHookLA";

// In HKEY_CURRENT_USER: a key for each name of a program or an applet, which is ticked when its value is not 0.
inline constexpr char kCurrentKey[] = R"(Software\Dynalith Inc\Mendwell\CurrentVersion\EventUndo\Current)";
inline constexpr char kDefaultKey[] = R"(Software\Dynalith Inc\Mendwell\CurrentVersion\EventUndo\Default)";
inline constexpr char kTickedValue[] = "IsChecked";

// A name with a quote could add switches to a command line, and one with a backslash could reach another key.
bool IsUsableName(const std::string& name);
bool IsTicked(const std::string& name);

// The global atom by which another program has the next start of that name skipped; 0 when there is none.
ATOM IgnoreAtomOf(const std::string& name);

bool IsBeingWatched(DWORD processId);

struct LaunchNotice {
  // dwData is the process id; the data are the program's path and its command line, each ended by a NUL.
  static LaunchNotice From(const COPYDATASTRUCT& data);

  std::string CommandName() const;

  // The applet's, the command's and the program's, as far as there are any: the names to try, in that order.
  std::vector<std::string> Names() const;

  bool ComesFrom(const std::string& folder) const;

  DWORD processId;
  std::string modulePath;
  std::string commandLine;
};

}  // namespace eventmon
