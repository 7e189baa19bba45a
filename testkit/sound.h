// A sound card for the test's machine, whose output goes to a file.
#pragma once

#include <string>

namespace mw::test {

// Call it before the process first uses a sound device.
void InstallSoundCard();

// The raw samples of what is playing or was played last.
std::string SoundOutput();

}  // namespace mw::test
