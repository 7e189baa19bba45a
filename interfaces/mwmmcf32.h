// The sound card library MWMMCF32, which keeps a database of the machine's sound devices. Callers bind by name.
#pragma once

#include <windows.h>

// An INI file beside the library.
inline constexpr char kSoundCardDatabase[] = "MWSOUND.CFG";

inline constexpr int kSoundCardsUnchanged = 1;
inline constexpr int kSoundCardBuildFailed = -1;

extern "C" {

// Exported as _soundCardInfoChanged@0. kSoundCardsUnchanged when the database is up to date, else 0.
int WINAPI soundCardInfoChanged();

// Exported as _setupSoundCardInfo@4. Builds the database; 0, or kSoundCardBuildFailed.
int WINAPI setupSoundCardInfo(HINSTANCE caller);

BOOL WINAPI deleteCFGfiles();
}
