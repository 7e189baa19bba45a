// The service functions of the problem-class library MWPUTL32, which also holds the bodies of the classes in
// problems/model/list.h and problem.h. A "slot" is the caller's variable, passed by address. Callers bind the services
// by ordinal, and the classes' members by name.
#pragma once

#include <windows.h>

#include "problems/model/problem.h"

extern "C" {

// Ordinal 1. Locks the memory block in the slot and returns the problem list that it holds. An empty slot gets a new
// block with an empty list. NULL on failure. The caller unlocks the block with GlobalUnlock.
MW_List* WINAPI LockProblemList(HGLOBAL* slot);

// Ordinal 2. Takes back a list that stayed empty, and clears the slot. A list that holds problems is left alone.
void WINAPI UnlockProblemList(HGLOBAL* slot);

// Ordinal 3. Stores a new copy of the text, or NULL for NULL, without freeing what the slot held; ordinal 4 does that.
// FALSE when memory is short.
BOOL WINAPI SetStringSlot(char** slot, const char* text);
void WINAPI FreeStringSlot(char** slot);

// Ordinal 5. Destroys a list that was made with new, and its elements, and clears the slot.
void WINAPI DeleteList(MW_List** slot);

// Ordinal 6. A text starts a split and NULL carries it on; empty tokens are skipped; NULL at the end. The split works
// on a copy of the text, and its tokens stay valid until the next split starts.
char* WINAPI NextTokenByChar(const char* text, char separator);

// Ordinal 8. A new copy of a string resource; NULL when there is none. Ordinal 9 frees it and clears the slot.
char* WINAPI LoadStringCopy(HMODULE module, UINT id);
void WINAPI FreeStringCopy(char** slot);

// Ordinal 10. Shows a message box and returns its result.
int WINAPI ShowMessage(HWND owner, const char* text, const char* caption, UINT flags, int reserved);

}  // extern "C"
