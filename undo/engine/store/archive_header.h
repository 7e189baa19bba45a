// The members of an undo archive, and the header record that describes it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "undo/engine/store/dif_constants.h"

constexpr char kHeaderMember[] = "vsundo.hdr";
constexpr char kDifferenceMember[] = "vsundo.dif";
constexpr char kArchivePrefix[] = "VSRV";
constexpr char kArchiveExtension[] = "bta";
constexpr char kWorkFolderPrefix[] = "~VSRV";

/// The name under which the earlier version of a file is saved, in the work folder and in the archive.
inline std::string BackupMemberName(DWORD backupNumber) {
  char name[sizeof "4294967295"];
  const int length = std::snprintf(name, sizeof name, "%05lu", backupNumber);
  return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

/// What a restore did. Zero in a stored header; the restore adds to the caller's copy.
struct RestoreCounters {
  DWORD failures;
  DWORD unused[2];
  DWORD foldersCreated;
  DWORD foldersRemoved;
  DWORD folderRemovalsArranged;  // "arranged": left for the next start of Windows
  DWORD filesBroughtBack;
  DWORD filesDeleted;
  DWORD fileDeletionsArranged;
  DWORD filesReplaced;
  DWORD fileReplacementsArranged;
  DWORD keysCreated;
  DWORD keysDeleted;
  DWORD valuesWrittenBack;
  DWORD valuesDeleted;
  DWORD valuesSetBack;
};

struct ArchiveHeader {
  DWORD version;
  char description[64];
  char path[MAX_PATH];
  FILETIME creationTime;  // UTC
  DWORD reserved[2];
  DifStatistics statistics;
  BYTE unused1[5460];
  RestoreCounters counters;
  BYTE unused2[32];
  DWORD callerWordA;
  DWORD callerWordB;
};
static_assert(sizeof(ArchiveHeader) == 6044 && offsetof(ArchiveHeader, statistics) == 344 &&
              offsetof(ArchiveHeader, counters) == 5940 && offsetof(ArchiveHeader, callerWordA) == 6036);
