// The record through which callers add, find and change the contents of a difference file.
#pragma once

#include <windows.h>

#include <cstddef>
#include <initializer_list>

#include "undo/engine/store/dif_constants.h"

/// A version of a file. New and current data keep only the write time and the size.
struct DifFileData {
  DWORD reserved;
  FILETIME writeTime;
  DWORD sizeLow;
  DWORD sizeHigh;
  DWORD attributes;
  DWORD backupNumber;  // the earlier version is saved under this number, written with five digits
  FILETIME creationTime;
};

/// A version of a registry value. In a record that a search delivered, `data` is null or a GlobalAlloc block that the
/// caller frees (see FreeValueData); in a record that is handed in, it is only read.
struct DifValueData {
  DWORD checksum;
  DWORD type;
  DWORD size;
  BYTE* data;
};

/// A version of an INI entry.
struct DifEntryData {
  DWORD checksum;
  char text[776];
};

/// The record's kind says which member applies. The widest comes first so that `{}` clears all of them.
union DifData {
  DifEntryData entry;
  DifFileData file;
  DifValueData value;
};

/// What the restore's analysis has decided about a record. The store only keeps it.
struct DifAnalysis {
  DWORD selected;
  DWORD action;
  DWORD risk;
  DWORD currentState;
  DWORD explanation;
  DWORD reserved;
  DWORD linkedPrograms;
  DWORD foundBelow;  // the store adds 1 to a folder's count for each file that is added to it as found
  DifData current;
  DWORD lastWord;
};

struct DifRecord {
  DWORD state;
  DWORD kind;
  char path[MAX_PATH];  // part 1: the folder, file, registry key or INI file
  BYTE unused1[20];
  char section[MAX_PATH];  // part 2: the INI section
  char name[MAX_PATH];     // part 3: the value (empty for the default value) or the INI entry
  DifData oldData;         // of deleted and modified records, and of present INI entries
  DifData newData;         // of added and modified records
  DifAnalysis analysis;
  DWORD unused2;
  DWORD callerWord1;  // in a folder's record: the number of files added to it
  DWORD callerWord2;
  DifOffset node;  // filled by searches
};
static_assert(sizeof(DifRecord) == 3200 && offsetof(DifRecord, section) == 288 && offsetof(DifRecord, oldData) == 808 &&
              offsetof(DifRecord, analysis) == 2368 && offsetof(DifRecord, callerWord1) == 3188);

/// Frees the value data of a record that a search delivered. Harmless for records of other kinds.
inline void FreeValueData(DifRecord& record) {
  if (record.kind != MAKEDIF_TYPE_REGVALUE) {
    return;
  }
  for (DifData* version : {&record.oldData, &record.newData, &record.analysis.current}) {
    if (version->value.data != nullptr) {
      GlobalFree(version->value.data);
      version->value.data = nullptr;
    }
  }
}
