// profdata32: reads the problem-profile data file, names its codes and exports it as text.
//
// A profile is named by its file name; a folder before that and the case do not matter. A data file that is missing,
// unreadable or corrupt is reported in a message box, and the result is 0 or NULL.
#pragma once

#include <windows.h>

#include "problems/fixes/profdata32/profile_records.h"

#pragma pack(push, 1)

struct PpfProblemInfo {
  PpfProblemRecord problem;
  PpfSolutionRecord* solutions;  // as many as problem.solutionCount
};
static_assert(sizeof(PpfProblemInfo) == 22);

struct PpfDecodedProblem {
  uint32_t id;
  char majorType[66];
  char minorType[66];
  char severity[66];
  char showType[66];
  char display[66];
  char operatingSystem[51];
  uint16_t solutionCount;
  char unwritten[13];
};
static_assert(sizeof(PpfDecodedProblem) == 400);

struct PpfDecodedSolution {
  uint16_t id;
  char fixType[25];
  char fixAction[25];
  char afterFixAction[25];
  char undo[25];
  char fixStyle[25];
  char fixScope[25];
};
static_assert(sizeof(PpfDecodedSolution) == 152);

#pragma pack(pop)

// One field of a name array. An empty one ends the array.
struct PpfName {
  char text[55];
};

// No name of a code needs a larger buffer.
inline constexpr int kPpfNameSize = 50;

extern "C" {

PpfProblemInfo* WINAPI ppfGetProblemProfileInfo(const char* dataFile, const char* profile, DWORD problemId);
void WINAPI ppfReleaseProblemProfileInfo(PpfProblemInfo* info);
int WINAPI ppfGetProblemSolutionInfo(const char* dataFile, const char* profile, DWORD problemId, WORD solutionId,
                                     PpfSolutionRecord* solution);
// 1 when the solution is there and its fix style is AutoFix.
int WINAPI ppfIsAutoFixPossible(const char* dataFile, const char* profile, DWORD problemId, WORD solutionId);

int WINAPI ppfDecodeProblemDataInfo(const PpfProblemRecord* problem, PpfDecodedProblem* decoded);
int WINAPI ppfDecodeSolutionInfo(const PpfSolutionRecord* solution, PpfDecodedSolution* decoded);

// Each copies the name of a code, or an empty text for an unknown one, and answers 1.
int WINAPI ppfGetMajorTypeNameForID(WORD id, char* name);
int WINAPI ppfGetMinorTypeNameForID(WORD id, char* name);
int WINAPI ppfGetSeverityNameForID(WORD id, char* name);
int WINAPI ppfGetShowProblemTypeForID(WORD id, char* name);
int WINAPI ppfGetDisplayProblemForID(WORD id, char* name);
int WINAPI ppfGetOSNameForID(WORD id, char* name);
int WINAPI ppfGetFixTypeNameForID(WORD id, char* name);
int WINAPI ppfGetFixActionNameForID(WORD id, char* name);
int WINAPI ppfGetAfterFixActionForID(WORD id, char* name);
int WINAPI ppfGetUndoNameForID(WORD id, char* name);
int WINAPI ppfGetFixStyleNameForID(WORD id, char* name);

// Walk the major types. After the last comes one with an empty name and the id 0, and then the result 0.
int WINAPI ppfGetFirstMajorTypeDetails(char* name, int size, WORD* id, int* index);
int WINAPI ppfGetNextMajorTypeDetails(char* name, int size, WORD* id, int* index);

// Name arrays, which the caller frees with ppfFreePropertyNameInfo; NULL when one would be empty.
PpfName* __cdecl ppfGetMajorTypeNames();
PpfName* __cdecl ppfGetSeverityNames();
PpfName* __cdecl ppfGetShowProblemTypeNames();
PpfName* __cdecl ppfGetDisplayProblemNames();
PpfName* __cdecl ppfGetOSNames();
PpfName* __cdecl ppfGetFixTypeNames();
PpfName* __cdecl ppfGetFixActionNames();
PpfName* __cdecl ppfGetAfterFixActionNames();
PpfName* __cdecl ppfGetUndoNames();
PpfName* __cdecl ppfGetFixSolutionNames();  // the fix styles
PpfName* __cdecl ppfGetFixNames();          // the fix scopes
PpfName* __cdecl ppfGetFixTypeNamesWithSysFileAttribute();
PpfName* WINAPI ppfGetMinorTypeNames(const char* majorType);
void WINAPI ppfFreePropertyNameInfo(PpfName* names);

// 1 when the fix type of that name changes a system file.
int WINAPI ppfIsFixMethodASysFile(const char* fixType);

// Exports the profile, or with `all` = 1 each one, into this library's folder: its name up to the first dot, then
// ".ppf". A name without a dot is not exported, which is a failure only when that one profile was asked for.
int WINAPI ppfWritePpfFile(const char* dataFile, const char* profile, int all);

// Writes the default settings into an INI file; 1 when all were written.
int WINAPI ppfCreateDefaultDataFile(const char* iniFile);

}  // extern "C"
