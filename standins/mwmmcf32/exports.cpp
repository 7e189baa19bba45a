// The sound card database: a list of the devices that Windows reports.
#include "interfaces/mwmmcf32.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace {

template <typename Capabilities>
std::string ListOf(const char* kind, UINT count, MMRESULT(WINAPI* describe)(UINT_PTR, Capabilities*, UINT)) {
  std::string text = mw::Format("[%s]\r\nTotal=%u\r\n", kind, count);
  for (UINT index = 0; index < count; ++index) {
    Capabilities device{};
    if (describe(index, &device, sizeof device) != MMSYSERR_NOERROR) continue;
    text +=
        mw::Format("%u=%u,%u,%u,%s\r\n", index + 1, device.wMid, device.wPid, device.vDriverVersion, device.szPname);
  }
  return text;
}

std::string DescribeDevices() {
  return mw::Join(
      {ListOf("WaveOut", waveOutGetNumDevs(), waveOutGetDevCapsA),
       ListOf("WaveIn", waveInGetNumDevs(), waveInGetDevCapsA),
       ListOf("MidiOut", midiOutGetNumDevs(), midiOutGetDevCapsA),
       ListOf("MidiIn", midiInGetNumDevs(), midiInGetDevCapsA), ListOf("Aux", auxGetNumDevs(), auxGetDevCapsA)},
      "\r\n");
}

std::string DatabasePath() { return mw::JoinPath(mw::ModuleFolder(mw::ThisModule()), kSoundCardDatabase); }

}  // namespace

int WINAPI soundCardInfoChanged() {
  const bool current = mw::Guarded(false, [] { return mw::ReadWholeFile(DatabasePath()) == DescribeDevices(); });
  return current ? kSoundCardsUnchanged : 0;
}

int WINAPI setupSoundCardInfo(HINSTANCE /*caller*/) {
  return mw::Guarded(false, [] { return mw::SaveFile(DatabasePath(), DescribeDevices()); }) ? 0 : kSoundCardBuildFailed;
}

BOOL WINAPI deleteCFGfiles() {
  return mw::Guarded(false, [] { return mw::RemoveFile(DatabasePath()); });
}
