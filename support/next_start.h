// File operations that wait for the next start of Windows, for files that are in use. NT keeps them in the registry,
// and 9x in the [rename] section of WININIT.INI. Each returns whether the operation was arranged.
#pragma once

#include <string>
#include <vector>

namespace mw {

bool DeleteAtNextStart(const std::string& path);

// The target is replaced if it exists.
bool MoveAtNextStart(const std::string& source, const std::string& target);

// Of an empty folder. Only NT can do that.
bool RemoveFolderAtNextStart(const std::string& path);

// Where NT keeps them, below HKEY_LOCAL_MACHINE.
inline constexpr char kScheduledMovesKey[] = R"(System\CurrentControlSet\Control\Session Manager)";
inline constexpr char kScheduledMovesValue[] = "PendingFileRenameOperations";

struct ScheduledMove {
  std::string source;
  std::string target;  // empty for a deletion

  bool operator==(const ScheduledMove&) const = default;
};

// What anybody has arranged so far, in its order and under long names.
std::vector<ScheduledMove> ScheduledMoves();

}  // namespace mw
