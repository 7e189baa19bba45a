#include "testkit/sound.h"

#include <doctest/doctest.h>

#include "support/file.h"
#include "testkit/programs.h"

namespace mw::test {

void InstallSoundCard() {
  // tools/wine.py makes this file the whole configuration of ALSA.
  const Outcome written = OnHost(
      R"(echo "pcm.default { type file; file \"$DRIVE_C/sound.raw\"; slave.pcm { type null } }" > "$PREFIX/asound.conf")");
  REQUIRE_MESSAGE(written.code == 0, written.output);
}

std::string SoundOutput() { return ReadWholeFile("C:\\sound.raw").value_or(""); }

}  // namespace mw::test
