// Kinds, states and results of the difference-file store. Free of Win32.
#pragma once

#include <cstdint>

/// The place of a node or chunk in a difference file. It stays valid while the file grows; 0 means "none".
using DifOffset = uint32_t;

// Record kinds. A kind mask is any combination of them.
constexpr uint32_t MAKEDIF_TYPE_ROOT = 0x20000;  // a drive
constexpr uint32_t MAKEDIF_TYPE_DIR = 0x40000;
constexpr uint32_t MAKEDIF_TYPE_FILE = 0x80000;
constexpr uint32_t MAKEDIF_TYPE_REGKEY = 0x100000;
constexpr uint32_t MAKEDIF_TYPE_REGVALUE = 0x200000;
constexpr uint32_t MAKEDIF_TYPE_INIFILE = 0x400000;
constexpr uint32_t MAKEDIF_TYPE_INISECTION = 0x800000;
constexpr uint32_t MAKEDIF_TYPE_INIENTRY = 0x1000000;
constexpr uint32_t MAKEDIF_TYPE_CONTAINERS = 0x2D60000;
constexpr uint32_t MAKEDIF_TYPE_ANY = 0xFFFF0000;

// Record states. A state mask is any combination of them.
constexpr uint32_t MAKEDIF_STATE_PRESENT = 1;  // a record of a snapshot
constexpr uint32_t MAKEDIF_STATE_ADDED = 2;
constexpr uint32_t MAKEDIF_STATE_DELETED = 4;
constexpr uint32_t MAKEDIF_STATE_MODIFIED = 8;       // files, values and entries only
constexpr uint32_t MAKEDIF_STATE_CHILDCHANGED = 16;  // containers only
constexpr uint32_t MAKEDIF_STATE_FOUND = 32;         // there now, but not in the log
constexpr uint32_t MAKEDIF_STATE_CANCELLED = 0x100;  // a flag beside the state: every search skips the record
constexpr uint32_t MAKEDIF_STATE_CHANGES = MAKEDIF_STATE_ADDED | MAKEDIF_STATE_DELETED | MAKEDIF_STATE_MODIFIED;
/// Every record that says more than "something below me changed".
constexpr uint32_t MAKEDIF_STATE_RECORDS = MAKEDIF_STATE_PRESENT | MAKEDIF_STATE_CHANGES | MAKEDIF_STATE_FOUND;

/// The name code of a key's unnamed value.
constexpr uint32_t MAKEDIF_NAME_DEFAULT = 0x80000010;

// The parts of a record that MAKEDIF_ModifyRecord changes.
constexpr uint32_t MAKEDIF_PART_KIND = 1;
constexpr uint32_t MAKEDIF_PART_STATE = 2;  // and the data that the state calls for
constexpr uint32_t MAKEDIF_PART_NAME = 4;
constexpr uint32_t MAKEDIF_PART_CALLERWORD2 = 16;
constexpr uint32_t MAKEDIF_PART_ANALYSIS = 32;
constexpr uint32_t MAKEDIF_PART_SELECTION = 64;  // wins over MAKEDIF_PART_ANALYSIS

// The parts of an ArchiveHeader that MAKEDIF_GetHeader fills.
constexpr uint32_t MAKEDIF_HEADER_BASICS = 1;  // version, path and creation time
constexpr uint32_t MAKEDIF_HEADER_WORDB = 2;
constexpr uint32_t MAKEDIF_HEADER_DESCRIPTION = 4;
constexpr uint32_t MAKEDIF_HEADER_STATISTICS = 8;
constexpr uint32_t MAKEDIF_HEADER_WORDA = 16;
constexpr uint32_t MAKEDIF_HEADER_ALL = 31;

// Results.
constexpr uint32_t MAKEDIF_OK = 0;
constexpr uint32_t MAKEDIF_ERR_FAILED = 1003;
constexpr uint32_t MAKEDIF_ERR_EXISTS = 1005;
constexpr uint32_t MAKEDIF_ERR_STATE = 1007;  // the kind cannot have that state

/// Counts of the records of one kind, by the state with which they were created.
struct DifKindCounts {
  uint32_t added;
  uint32_t deleted;
  uint32_t changed;  // files, values and entries: modified; containers: any other state
  uint32_t found;
};

/// The same for drives and INI files, which are never "found".
struct DifTopCounts {
  uint32_t added;
  uint32_t deleted;
  uint32_t changed;
};

struct DifStatistics {
  uint32_t liveRecords;
  DifTopCounts drives;
  DifKindCounts folders;
  DifKindCounts files;
  DifKindCounts keys;
  DifKindCounts values;
  DifTopCounts iniFiles;
  DifKindCounts iniSections;
  DifKindCounts iniEntries;
  uint32_t unused[3];
};
static_assert(sizeof(DifStatistics) == 136);
