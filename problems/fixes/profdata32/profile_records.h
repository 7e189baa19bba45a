// The records of the problem-profile data file as they lie on disk (little-endian, unaligned).
#pragma once

#include <cstdint>

inline constexpr char kPpfMagic[4] = {'P', 'P', 'L', 'D'};

#pragma pack(push, 1)

struct PpfFileHeader {
  char magic[4];
  uint32_t reserved1;
  uint32_t directoryOffset;
  uint32_t directorySize;
  uint32_t reserved2;
};
static_assert(sizeof(PpfFileHeader) == 20);

struct PpfDirectoryEntry {
  uint32_t version;
  char name[256];
  uint32_t problemsOffset;
  uint32_t reserved1;
  uint32_t problemCount;
  uint32_t reserved2;
};
static_assert(sizeof(PpfDirectoryEntry) == 276);

// Its solution records follow it directly.
struct PpfProblemRecord {
  uint32_t id;
  uint16_t majorType;
  uint16_t minorType;
  uint16_t severity;
  uint16_t showType;
  uint16_t display;
  uint16_t operatingSystem;
  uint16_t solutionCount;
};
static_assert(sizeof(PpfProblemRecord) == 18);

struct PpfSolutionRecord {
  uint16_t id;
  uint16_t fixType;
  uint16_t fixAction;
  uint16_t afterFixAction;
  uint16_t undo;
  uint16_t fixStyle;
  uint16_t fixScope;
};
static_assert(sizeof(PpfSolutionRecord) == 14);

#pragma pack(pop)
