// The volume of the auxiliary, wave and MIDI devices. A volume word has the left channel in its low half.
#pragma once

#include <optional>

#include "diagnostics/mwavtest/mwavtest.h"

namespace mw::avtest {

// The auxiliary device that is the master volume.
std::optional<UINT> FindMaster();

DWORD ReadVolume(MediaKind kind);

// False only when the master refuses.
bool SetVolume(DWORD word, MediaKind kind);

int PercentOf(WORD channel);
DWORD WordOf(int percent);

}  // namespace mw::avtest
