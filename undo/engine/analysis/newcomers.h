// Looks inside the folders and keys that an installation added for what has appeared there since.
#pragma once

#include <map>
#include <string>

#include "undo/engine/analysis/inspector.h"
#include "undo/engine/restore/restore_session.h"

namespace undo {

/// Each newcomer gets an analysed record with the state "found".
class NewcomerScan {
 public:
  NewcomerScan(RestoreSession& session, DifFile& file, Inspector& inspector)
      : session_(session), file_(file), inspector_(inspector) {}

  /// The number of newcomers in the folder and in the newcomers among its subfolders.
  DWORD ScanFolder(const std::string& path);
  /// Scans the whole tree, and returns the number of newcomers directly in the key.
  DWORD ScanKey(const std::string& path);

 private:
  bool IsRecorded(DWORD kind, const std::string& path, const std::string& name = "") const;
  bool AddFound(DWORD kind, const std::string& path, const std::string& name, DWORD foundBelow);

  RestoreSession& session_;
  DifFile& file_;
  Inspector& inspector_;
  // A key below an added key is reached from above before its own record is.
  std::map<std::string, DWORD> scannedKeys_;
};

}  // namespace undo
