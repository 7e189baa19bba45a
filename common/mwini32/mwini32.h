// INI files through a cache: a file is parsed once, and written back whole when it is flushed or dropped, or when the
// library is unloaded. Sections may hold several keys of one name, bare words and comments; values have any length.
//
// A file name without a backslash lies in the library's folder. A missing file is an empty profile; every call on a
// file that exists but cannot be read as a profile fails. Every byte of a file is kept, a NUL or an end-of-file mark
// too, except end-of-file marks at its very end, which end it. A file in UTF-16 or UTF-8 with its byte-order mark is
// read in the ANSI code page and written back in its own form; one with a character that the code page lacks is only
// read, and writes to it fail.
//
// A write-back rewrites the file in place, so that others may have it open meanwhile, and makes this process's changes
// again to what another process wrote since the file was read, so that neither loses the other's keys. Readers and
// writers of one file, by any of its names, take turns, so that nobody reads it half written; a writer that is killed
// leaves a side copy, from which the next reader puts the file right. A write-back that fails shows a box, leaves the
// old file whole and keeps the changes in the cache; the one when the library is freed before the process ends shows
// none, since the loader's lock is held then. For one thread only.
#pragma once

#include <windows.h>

extern "C" {

// The value, without one pair of enclosing quotes. Without a key, the section's key names; without a section, the
// section names: each name ends in a NUL, and one more follows. Null when there is none.
char* WINAPI mwGetProfileString(const char* section, const char* key, const char* file);
int WINAPI mwFreeProfileString(char* text);

// With a null section: writes the file back and drops it from the cache, and answers `fallback`, or !fallback when that
// fails.
int WINAPI mwGetProfileInt(const char* section, const char* key, int fallback, const char* file);

// A null value deletes the key, or adds it as a bare word when it is missing. A null key empties the section. A null
// section writes the file back.
BOOL WINAPI mwWriteProfileString(const char* section, const char* key, const char* value, const char* file);

// Writes back every changed file and empties the cache.
void WINAPI mwCleanUpProfile();

// Writes a file as it is cached to `target`, by default MW_INI.TXT in the Windows folder, and answers whether it did.
// With a null file it writes all that are cached, and answers as fclose does.
int WINAPI mwDumpProfile(const char* file, const char* target);

// Both stop the check whether another process has changed the file, for as long as it stays cached. The result is null
// when the file cannot be loaded.
void* WINAPI mwBeginFastProfile(const char* file);
void* WINAPI mwEndFastProfile(const char* file);

// Between these two, reading a key gives the keys of that name one after the other, and writing always adds one.
void WINAPI mwBeginDupKeySection(const char* section, const char* file);
void WINAPI mwEndDupKeySection(const char* section, const char* file);

// Deletes the first key of that name with that value, and ends the mode above. FALSE only for a null argument.
BOOL WINAPI mwDeleteDupKeyValue(const char* section, const char* key, const char* value, const char* file);

// Returns the earlier setting.
BOOL WINAPI mwSetProfileStripQuotes(const char* file, BOOL strip);

// In a valueless section, a key with an empty value is written without "=". Beginning creates the section if need be
// and returns the earlier mark, to be given back at the end; a section without keys counts as marked.
BOOL WINAPI mwBeginValuelessKeySection(const char* section, const char* file);
void WINAPI mwEndValuelessKeySection(const char* section, const char* file, BOOL mark);
BOOL WINAPI mwIsValuelessKeySection(const char* section, const char* file);
}
