// The library's start, and its one export.
#include "win9x/mwloop32/mwloop32.h"
#include "win9x/shared/landing_loop.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return win9x::IsInSharedArena(); }

void WINAPI MessageLoop() { win9x::Land(); }
