// The escalation-info store: records that the components of one process leave for each other. Nothing is written to
// disk, and nothing is locked. Failures go to the trace log.
#pragma once

#include <windows.h>

#include <cstddef>

inline constexpr DWORD kEscalationMarker = 0xAAAAAAAA;

struct ESCALATION {
  DWORD value;
  DWORD firstNumber;
  DWORD secondNumber;
  DWORD dataSize;
  void* data;
  char firstName[512];
  char secondName[512];
  DWORD marker;  // set by the store
  char thirdName[512];
};
static_assert(sizeof(ESCALATION) == 1560 && offsetof(ESCALATION, marker) == 1044);

// For a name the key is a text, compared whole and in any case; for a number it points to a DWORD. The first match
// wins.
enum class EscalationLookup : int {
  Last = 0,
  First = 1,
  SecondName = 3,
  SecondNumber = 4,
  FirstNumber = 5,
  FirstName = 6,
  ThirdName = 7,
};

extern "C" {

// Stores a copy of the record and of its data block.
BOOL __cdecl AddEscalationInfo(ESCALATION record);

// *found receives a copy that the caller frees with free. Its data block stays the store's, until the library is
// unloaded.
BOOL __cdecl GetEscalationInfo(ESCALATION** found, EscalationLookup lookup, const void* key);

// Replaces the record that a name or a number finds, and copies the data block.
BOOL __cdecl UpdateEscalationInfo(ESCALATION record, EscalationLookup lookup, const void* key);

// *text receives that name of every record, each followed by CR LF, for the caller to free with free; NULL when there
// is no record or the lookup is none of a name.
void __cdecl EnumEscalationInfo(EscalationLookup lookup, char** text);
}
