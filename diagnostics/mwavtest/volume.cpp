#include "diagnostics/mwavtest/volume.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "support/text.h"

namespace mw::avtest {
namespace {

constexpr int kFullChannel = 0xFFFF;

// The devices of one kind. The system takes a device's number in place of a handle.
struct Family {
  UINT (*count)();
  bool (*hasVolume)(UINT device);
  MMRESULT (*get)(UINT device, DWORD* word);
  MMRESULT (*set)(UINT device, DWORD word);

  std::optional<DWORD> Read(UINT device) const {
    DWORD word = 0;
    if (!hasVolume(device) || get(device, &word) != MMSYSERR_NOERROR) return std::nullopt;
    return word;
  }

  // In the order of the devices.
  std::vector<DWORD> ReadAll() const {
    std::vector<DWORD> words;
    for (UINT device = 0; device < count(); ++device) {
      if (const auto word = Read(device)) words.push_back(*word);
    }
    return words;
  }

  void SetAll(DWORD word) const {
    for (UINT device = 0; device < count(); ++device) {
      if (Read(device)) set(device, word);
    }
  }
};

// All zero when they cannot be read.
template <typename Capabilities>
Capabilities CapabilitiesOf(MMRESULT(WINAPI* describe)(UINT_PTR, Capabilities*, UINT), UINT device) {
  Capabilities capabilities{};
  return describe(device, &capabilities, sizeof capabilities) == MMSYSERR_NOERROR ? capabilities : Capabilities{};
}

constexpr Family kAuxiliary{
    [] { return auxGetNumDevs(); },
    [](UINT device) { return CapabilitiesOf(auxGetDevCapsA, device).dwSupport != 0; },
    [](UINT device, DWORD* word) { return auxGetVolume(device, word); },
    [](UINT device, DWORD word) { return auxSetVolume(device, word); },
};

constexpr Family kWave{
    [] { return waveOutGetNumDevs(); },
    [](UINT device) { return (CapabilitiesOf(waveOutGetDevCapsA, device).dwSupport & WAVECAPS_VOLUME) != 0; },
    [](UINT device, DWORD* word) { return waveOutGetVolume(reinterpret_cast<HWAVEOUT>(device), word); },
    [](UINT device, DWORD word) { return waveOutSetVolume(reinterpret_cast<HWAVEOUT>(device), word); },
};

constexpr Family kMidi{
    [] { return midiOutGetNumDevs(); },
    [](UINT device) { return (CapabilitiesOf(midiOutGetDevCapsA, device).dwSupport & MIDICAPS_VOLUME) != 0; },
    [](UINT device, DWORD* word) { return midiOutGetVolume(reinterpret_cast<HMIDIOUT>(device), word); },
    [](UINT device, DWORD word) { return midiOutSetVolume(reinterpret_cast<HMIDIOUT>(device), word); },
};

const Family* FamilyOf(MediaKind kind) {
  if (kind == MediaKind::Wave) return &kWave;
  return kind == MediaKind::Midi ? &kMidi : nullptr;
}

std::optional<UINT> FindAuxiliary(std::string_view word) {
  for (UINT device = 0; device < auxGetNumDevs(); ++device) {
    std::string name(FieldText(CapabilitiesOf(auxGetDevCapsA, device).szPname));
    std::erase_if(name, [](unsigned char c) { return c != ' ' && !std::isalnum(c); });
    if (std::ranges::any_of(Split(name, ' '), [&](auto part) { return EqualNoCase(part, word); })) return device;
  }
  return std::nullopt;
}

}  // namespace

std::optional<UINT> FindMaster() { return FindAuxiliary("Master"); }

DWORD ReadVolume(MediaKind kind) {
  if (const auto master = FindMaster()) {
    const auto others = kAuxiliary.ReadAll();
    return kAuxiliary.Read(*master).value_or(others.empty() ? 0 : others.back());
  }
  const Family* family = FamilyOf(kind);
  if (!family) return 0;
  if (family->count() == 0) return MAXDWORD;
  const auto words = family->ReadAll();
  return words.empty() ? 0 : std::ranges::max(words);
}

bool SetVolume(DWORD word, MediaKind kind) {
  const auto master = FindMaster();
  if (!master) {
    if (const Family* family = FamilyOf(kind)) family->SetAll(word);
    return true;
  }
  kAuxiliary.SetAll(word);
  if (!FindAuxiliary("Wave")) kWave.SetAll(word);
  return kAuxiliary.hasVolume(*master) && auxSetVolume(*master, word) == MMSYSERR_NOERROR;
}

// Rounded up, so that a percentage that was set reads the same again.
int PercentOf(WORD channel) { return std::min(channel * 100 / kFullChannel + 1, 100); }

DWORD WordOf(int percent) {
  const int channel = std::clamp(percent, 0, 100) * kFullChannel / 100;
  return MAKELONG(channel, channel);
}

}  // namespace mw::avtest
