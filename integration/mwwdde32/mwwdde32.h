// Creates, shows, changes and lists the groups and items of Program Manager, or of the shell that answers for it.
// Every call is a DDE conversation of its own, and answers whether Program Manager has accepted it. An argument that
// could end its field or add a command is quoted; one that cannot be, or is too long, is refused.
#pragma once

#include <windows.h>

extern "C" {

BOOL WINAPI pmCreateGroup(const char* group, const char* groupFile);  // the file may be null
BOOL WINAPI pmDeleteGroup(const char* group);
BOOL WINAPI pmShowGroup(const char* group, UINT showCommand);

// The icon path and the working folder may be null; an icon path of blanks counts as none.
BOOL WINAPI pmAddItem(const char* group, const char* commandLine, const char* item, const char* iconPath,
                      UINT iconIndex, int x, int y, const char* workingFolder);
BOOL WINAPI pmDeleteItem(const char* group, const char* item);

// A null group is the active one.
BOOL WINAPI pmReplaceItem(const char* group, const char* item);
BOOL WINAPI pmReload(const char* group);

BOOL WINAPI pmExit(BOOL save);

// One entry a line, cut to the buffer. The group's name is turned into upper case in place.
BOOL WINAPI pmEnumGroups(char* buffer, DWORD size);
BOOL WINAPI pmEnumItems(char* group, char* buffer, DWORD size);
}
