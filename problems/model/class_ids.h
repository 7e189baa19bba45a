// The class identifiers that begin the stored records. Records on disk carry them, so none may ever change.
#pragma once

#include <cstdint>

#ifdef _WIN32
#include <guiddef.h>
#else
struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
  bool operator==(const GUID&) const = default;
};
#endif

// Stands in a record in place of an object that is not there.
inline constexpr GUID kNoObjectClsid = {};

// Nearly all identifiers share their last eight bytes.
constexpr GUID ModelClsid(uint32_t first, uint16_t second, uint16_t third) {
  return {first, second, third, {0xAC, 0x8C, 0x00, 0x00, 0xB4, 0x36, 0x37, 0x09}};
}

inline constexpr GUID kProblemElemClsid = ModelClsid(0x64258EE0, 0xDE74, 0x11D0);
inline constexpr GUID kStringElemClsid = ModelClsid(0x7A51D3E0, 0xDE74, 0x11D0);
inline constexpr GUID kFilesToBeFoundClsid = ModelClsid(0x6D7B15A0, 0xDE74, 0x11D0);
inline constexpr GUID kIllegalFilesClsid = ModelClsid(0x780F8500, 0xDE74, 0x11D0);
inline constexpr GUID kMissingDirectoriesClsid = ModelClsid(0x70315C00, 0xDE74, 0x11D0);
inline constexpr GUID kMissingDirectoriesFromPathClsid = ModelClsid(0x71596140, 0xDE74, 0x11D0);
inline constexpr GUID kMissingIniDirectoriesClsid = ModelClsid(0x71CEDF60, 0xDE74, 0x11D0);
inline constexpr GUID kMissingCfgDirectoriesClsid = ModelClsid(0x723B35C0, 0xDE74, 0x11D0);
inline constexpr GUID kMissingEnvVarDirectoriesClsid = ModelClsid(0x729849E0, 0xDE74, 0x11D0);
inline constexpr GUID kMissingIniEntriesClsid = ModelClsid(0x734F64E0, 0xDE74, 0x11D0);
inline constexpr GUID kMissingIniEntriesWithFixClsid = ModelClsid(0x73CC8420, 0xDE74, 0x11D0);
inline constexpr GUID kInvalidIniEntriesClsid = ModelClsid(0x74946800, 0xDE74, 0x11D0);
inline constexpr GUID kCorruptedIniEntriesClsid = ModelClsid(0x753C40C0, 0xDE74, 0x11D0);
inline constexpr GUID kMissingFilesFromIniClsid = ModelClsid(0x75D4D740, 0xDE74, 0x11D0);
inline constexpr GUID kMissingOleServersClsid = ModelClsid(0x764A5560, 0xDE74, 0x11D0);
inline constexpr GUID kConstantClsid = ModelClsid(0x78850320, 0xDE74, 0x11D0);
inline constexpr GUID kDirInfoClsid = ModelClsid(0x78FA8140, 0xDE74, 0x11D0);
inline constexpr GUID kInitFileInfoClsid = ModelClsid(0x796FFF60, 0xDE74, 0x11D0);
inline constexpr GUID kMissingOleSvrClsid = ModelClsid(0x79DC55C0, 0xDE74, 0x11D0);
// Ends in 90, not in 09 like its neighbours.
inline constexpr GUID kIniProblemClsid = {0x7B109000, 0xDE74, 0x11D0, {0xAC, 0x8C, 0x00, 0x00, 0xB4, 0x36, 0x37, 0x90}};
inline constexpr GUID kMissingFileFromIniClsid = ModelClsid(0x7CAC8CC0, 0xDE74, 0x11D0);
inline constexpr GUID kInvalidIniEntryClsid = ModelClsid(0x7D4B3DC0, 0xDE74, 0x11D0);
inline constexpr GUID kFileInfoClsid = ModelClsid(0x7DE3D440, 0xDE74, 0x11D0);
inline constexpr GUID kMissingDirClsid = ModelClsid(0x7E71BC60, 0xDE74, 0x11D0);
inline constexpr GUID kGlobalConstantInfoClsid = ModelClsid(0x4EC9D6A0, 0xE261, 0x11D0);
inline constexpr GUID kMissingIniDirClsid = ModelClsid(0x53360A60, 0xE261, 0x11D0);
inline constexpr GUID kMissingCfgDirClsid = ModelClsid(0x53CEA0E0, 0xE261, 0x11D0);
inline constexpr GUID kMissingEnvVarDirClsid = ModelClsid(0x544BC020, 0xE261, 0x11D0);
inline constexpr GUID kApplInfoClsid = ModelClsid(0x6A195400, 0xE309, 0x11D0);
inline constexpr GUID kLocatedFileClsid = ModelClsid(0xF170E000, 0xE311, 0x11D0);
inline constexpr GUID kMapletClsid = ModelClsid(0x0C030300, 0xE3C9, 0x11D0);
inline constexpr GUID kMStringElemClsid = ModelClsid(0x42574860, 0xE3D5, 0x11D0);
inline constexpr GUID kAssocInfoClsid = ModelClsid(0x44DCBAC0, 0xE3D5, 0x11D0);
inline constexpr GUID kOleProblemClsid = ModelClsid(0x45E948C0, 0xE3D5, 0x11D0);
inline constexpr GUID kProgmanItemDataClsid = ModelClsid(0x46A1EA60, 0xE3D5, 0x11D0);
inline constexpr GUID kMissingIniEntryWithFixClsid = ModelClsid(0x6D3AA100, 0xE716, 0x11D0);
inline constexpr GUID kParamLookupTableClsid = ModelClsid(0xF5E5F600, 0xFD3F, 0x11D0);
inline constexpr GUID kProgmanProblemClsid = ModelClsid(0xE349B6E0, 0x0A77, 0x11D1);
inline constexpr GUID kVirusDetailClsid = ModelClsid(0x55366680, 0x12EE, 0x11D1);
inline constexpr GUID kStrElemPlusDataClsid = ModelClsid(0x5B989DE0, 0x12EE, 0x11D1);
inline constexpr GUID kMwGenericDataListClsid = ModelClsid(0x9A8724C0, 0x1304, 0x11D1);
inline constexpr GUID kDriverProblemClsid = ModelClsid(0x5A48EC60, 0x12EE, 0x11D1);
inline constexpr GUID kISPProblemClsid = ModelClsid(0x5AF9ECE0, 0x12EE, 0x11D1);

// Taken, but by no class that the factory makes.
inline constexpr GUID kReserved1Clsid = ModelClsid(0x72F3D760, 0xDE74, 0x11D0);
inline constexpr GUID kReserved2Clsid = ModelClsid(0x779A06E0, 0xDE74, 0x11D0);
inline constexpr GUID kReserved3Clsid = {0x8DA2BD60, 0xF143, 0x11D0, {0xB9, 0x7C, 0x00, 0xA0, 0x24, 0x7B, 0x0D, 0x38}};
inline constexpr GUID kReserved4Clsid = ModelClsid(0xF39CB680, 0xF200, 0x11D0);
