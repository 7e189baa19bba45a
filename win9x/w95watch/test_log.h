// For tests: reads a client's difference file.
#pragma once

#include <map>
#include <string>

#include "support/text.h"
#include "undo/engine/store/makedif.h"

// The records by what they say, as in "added file C:\a.txt" or "modified value HKEY_LOCAL_MACHINE\Key:Name". Empty when
// there is no such file.
inline std::map<std::string, DifRecord> ReadLog(const std::string& path) {
  const std::map<DWORD, const char*> words = {{MAKEDIF_STATE_ADDED, "added"},       {MAKEDIF_STATE_DELETED, "deleted"},
                                              {MAKEDIF_STATE_MODIFIED, "modified"}, {MAKEDIF_TYPE_DIR, "folder"},
                                              {MAKEDIF_TYPE_FILE, "file"},          {MAKEDIF_TYPE_REGKEY, "key"},
                                              {MAKEDIF_TYPE_REGVALUE, "value"}};
  std::map<std::string, DifRecord> records;
  DifHandle file = MAKEDIF_OpenFile(path.c_str());
  if (!file) return records;
  DifRecord record;
  DifFindHandle* const search =
      MAKEDIF_FindFirst(&file, MAKEDIF_TYPE_ANY, MAKEDIF_STATE_CHANGES, nullptr, nullptr, nullptr, &record);
  for (bool more = search != nullptr; more; more = MAKEDIF_FindNext(search, &record)) {
    const std::string name = record.kind == MAKEDIF_TYPE_REGVALUE ? std::string(":") + record.name : "";
    records[mw::Format("%s %s %s%s", words.at(record.state), words.at(record.kind), record.path, name.c_str())] =
        record;
  }
  MAKEDIF_FindClose(search);
  MAKEDIF_CloseFile(file);
  return records;
}
