// The MAKEDIF_ exports for snapshots.
#include "undo/engine/snapshot/ini_snapshot.h"
#include "undo/engine/snapshot/registry_snapshot.h"
#include "undo/engine/store/open_files.h"

DWORD WINAPI MAKEDIF_CreateRegSnapshot(ProgressCallback callback, DWORD callerValue, const char* snapshotPath,
                                       const char* const* roots) {
  if (snapshotPath == nullptr) return ERROR_PATH_NOT_FOUND;
  return mw::Guarded(ERROR_OUTOFMEMORY,
                     [&] { return undo::CreateRegistrySnapshot(callback, callerValue, snapshotPath, roots); });
}

BOOL WINAPI MAKEDIF_TakeIniSnapshot(const char* iniPath, const char* recordedPath, DifHandle* snapshot) {
  if (iniPath == nullptr) return FALSE;
  return undo::EditOpenFile(snapshot, FALSE, [&](undo::DifFile& file) {
    return undo::TakeIniSnapshot(iniPath, recordedPath != nullptr ? recordedPath : iniPath, file).hasEntries;
  });
}

DWORD WINAPI MAKEDIF_ComputeDifIni(DifHandle* earlier, DifHandle* later, DifHandle* changes) {
  return undo::EditOpenFile(changes, MAKEDIF_ERR_FAILED, [&](undo::DifFile& file) {
    undo::DifFile* before = earlier != nullptr ? undo::FindOpenFile(*earlier) : nullptr;
    undo::DifFile* after = later != nullptr ? undo::FindOpenFile(*later) : nullptr;
    return before != nullptr && after != nullptr ? undo::CompareIniSnapshots(*before, *after, file)
                                                 : MAKEDIF_ERR_FAILED;
  });
}
