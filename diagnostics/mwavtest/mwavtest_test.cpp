#include "diagnostics/mwavtest/mwavtest.h"

#include <algorithm>

#include "diagnostics/mwavtest/resource.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/sound.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

struct Device {
  std::string name;
  DWORD volume;
  DWORD support = AUXCAPS_VOLUME | WAVECAPS_VOLUME;
};

// Stands in for the volume calls of winmm, since this machine has no auxiliary devices.
struct Mixer {
  static inline std::vector<Device> aux, wave;

  template <auto& devices>
  static UINT WINAPI Count() {
    return devices.size();
  }

  template <auto& devices, typename Capabilities>
  static MMRESULT WINAPI Describe(UINT index, Capabilities* capabilities, UINT) {
    CopyText(capabilities->szPname, devices.at(index).name);
    capabilities->dwSupport = devices[index].support;
    return MMSYSERR_NOERROR;
  }

  template <auto& devices>
  static MMRESULT WINAPI Get(UINT index, DWORD* volume) {
    *volume = devices.at(index).volume;
    return MMSYSERR_NOERROR;
  }

  template <auto& devices>
  static MMRESULT WINAPI Set(UINT index, DWORD volume) {
    devices.at(index).volume = volume;
    return MMSYSERR_NOERROR;
  }

  ImportPatch patches[8] = {
      {"auxGetNumDevs", Count<aux>},      {"auxGetDevCapsA", Describe<aux, AUXCAPSA>},
      {"auxGetVolume", Get<aux>},         {"auxSetVolume", Set<aux>},
      {"waveOutGetNumDevs", Count<wave>}, {"waveOutGetDevCapsA", Describe<wave, WAVEOUTCAPSA>},
      {"waveOutGetVolume", Get<wave>},    {"waveOutSetVolume", Set<wave>},
  };
};

// The device, then the two channels.
std::vector<int> Volume(MediaKind kind) {
  int left = 0, right = 0;
  const int device = getMasterVolume(&left, &right, kind);
  return {device, left, right};
}

// Two seconds of a square wave.
std::string WaveFile() {
  constexpr DWORD kRate = 8000, kSize = 2 * kRate;
  const DWORD header[] = {mmioFOURCC('R', 'I', 'F', 'F'),
                          36 + kSize,
                          mmioFOURCC('W', 'A', 'V', 'E'),
                          mmioFOURCC('f', 'm', 't', ' '),
                          16,
                          MAKELONG(WAVE_FORMAT_PCM, 1),
                          kRate,
                          kRate,
                          MAKELONG(1, 8),
                          mmioFOURCC('d', 'a', 't', 'a'),
                          kSize};
  std::string file(reinterpret_cast<const char*>(header), sizeof header);
  for (DWORD i = 0; i < kSize; ++i) file += i / 10 % 2 ? '\x20' : '\xE0';
  return file;
}

size_t AudibleBytes() {
  return std::ranges::count_if(SoundOutput(), [](char c) { return c != '\0' && c != '\x80'; });
}

void Configure(const char* key, const char* value) {
  WritePrivateProfileStringA("MultiMedia.testfile", key, value, "mendwell.ini");
}

// Wine's MCI window takes every name for that of a file.
MCIERROR WINAPI OpenDeviceByName(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR parameters) {
  if (command == MCI_OPEN) {
    auto* open = reinterpret_cast<MCI_OPEN_PARMSW*>(parameters);
    open->lpstrDeviceType = open->lpstrElementName;
    flags = (flags & ~MCI_OPEN_ELEMENT) | MCI_OPEN_TYPE;
  }
  return mciSendCommandW(device, command, flags, parameters);
}

std::vector<std::string> opened;

MCIERROR WINAPI NoteOpen(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR parameters) {
  if (command == MCI_OPEN && (flags & MCI_OPEN_ELEMENT)) {
    const wchar_t* name = reinterpret_cast<MCI_OPEN_PARMSW*>(parameters)->lpstrElementName;
    opened.emplace_back(name, name + wcslen(name));
  }
  return mciSendCommandW(device, command, flags, parameters);
}

std::string CdState() { return ReadIniString("C:\\Work\\cd.ini", "cd", "play"); }

}  // namespace

TEST_CASE("a wave file is really played, and again on Replay") {
  InstallSoundCard();
  const std::string path = R"(C:\Work\A folder with a long name\and another one inside it\and a third\test.wav)";
  WriteTestFile(path, WaveFile());
  Async call([&] { return mwavtestDialog(nullptr, path.c_str()); });
  const Window dialog = WaitForWindow("Multimedia Test");

  constexpr size_t kMostOfIt = 15000;
  CHECK(WaitUntil([&] { return AudibleBytes() > kMostOfIt && dialog.Shows("(Stop)"); }));
  CHECK(dialog.Control(IDC_STATUS).Text() == R"(File: C:\Work\A folder with a long name\...\test.wav)");
  SetForegroundWindow(WaitForWindowOfClass("MCIWndClass").Get());  // no window manager keeps it above its owner
  dialog.Screenshot("multimedia_test");
  WriteTestFile("C:\\sound.raw", "");
  dialog.Press("Replay");
  CHECK(WaitUntil([&] { return AudibleBytes() > kMostOfIt; }));

  ExpectBoxes boxes;
  dialog.Press("Volume");
  CHECK(boxes.Next().text == "Failed to run Windows 95's Volume control program SNDVOL32.EXE");
  REQUIRE(WaitUntil([&] { return dialog.IsEnabled(); }));
  dialog.Press("No Sound");
  CHECK(call.Result() == kUserHeardNothing);

  Configure("bCancel", "TRUE");
  CHECK(mwavtestDialog(nullptr, path.c_str()) == 0);
  Configure("bCancel", nullptr);
}

TEST_CASE("a device named as the file to play is never opened") {
  InstallSoundCard();
  const ImportPatch noting("mciSendCommandW", NoteOpen, GetModuleHandleA("msvfw32.dll"));
  for (const char* item : {"C:\\Work\\com1.wav", "nul.mid", "\\\\.\\pipe\\sound.wav", "C:\\Work\\heard.wav"}) {
    opened.clear();
    WriteTestFile("C:\\Work\\heard.wav", WaveFile());
    Async call([&] { return mwavtestDialog(nullptr, item); });
    const Window dialog = WaitForWindow("Multimedia Test");
    WaitForWindowOfClass("MCIWndClass");
    dialog.Press("No Sound");
    CHECK(call.Result() == kUserHeardNothing);
    CHECK_MESSAGE(opened.size() == (std::string_view(item).ends_with("heard.wav") ? 1u : 0u), item);
  }
}

TEST_CASE_FIXTURE(Mixer, "the CD plays the configured range, the arrows set the volume, and Done stops it") {
  WriteRegString(HKEY_LOCAL_MACHINE, R"(Software\Microsoft\Windows NT\CurrentVersion\MCI32)", "cdaudio",
                 FixturePath("cd_driver.dll"));
  WritePrivateProfileStringA("mci", "cdaudio", FixturePath("cd_driver.dll").c_str(), "system.ini");
  const ImportPatch byName("mciSendCommandW", OpenDeviceByName, GetModuleHandleA("msvfw32.dll"));
  aux = {{"Master", 0x7FFF0000}};
  std::string range = "000001-000002";
  SUBCASE("by default, the first track") {}
  SUBCASE("from track 3 to 15 seconds into track 5") {
    Configure("CD ROM", "3, 2,15s");
    range = "000003-0f0005";
  }
  Async call([] { return mwavtestDialog(nullptr, "redbook audiocd"); });
  const Window dialog = WaitForWindow("Multimedia Test");
  CHECK_MESSAGE(WaitUntil([&] { return CdState() == range; }), CdState());
  CHECK_MESSAGE(WaitUntil([&] { return dialog.Shows("Track 03, Time: 01:07"); }), dialog.AllText());
  CHECK(dialog.Control(IDC_PERCENT).Text() == "50 %");
  dialog.Screenshot("multimedia_test_cd");

  dialog.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100));
  CHECK(dialog.Control(IDC_PERCENT).Text() == "100 %");
  CHECK(aux[0].volume == 0xFFFFFFFF);
  dialog.Press("Done");
  CHECK(call.Result() == 0);
  CHECK(CdState() == "stopped");
}

TEST_CASE_FIXTURE(Mixer, "the master is the device with that word in its name, and takes the others along") {
  aux = {{"MasterVolume", 1}, {"SB16 (Master) Volume", 0xFFFF0000}, {"Line", 2, 0}};
  wave = {{"Out", 3}};
  CHECK(Volume(MediaKind::Wave) == std::vector{1, 1, 100});
  CHECK(setMasterVolume(50, MediaKind::Other) == 0);
  CHECK(Volume(MediaKind::Other) == std::vector{1, 50, 50});
  CHECK(std::vector{aux[0].volume, aux[2].volume, wave[0].volume} == std::vector<DWORD>{0x7FFF7FFF, 2, 0x7FFF7FFF});

  aux[0].name = "Wave";
  setMasterVolume(250, MediaKind::Wave);
  CHECK(std::vector{aux[0].volume, wave[0].volume} == std::vector<DWORD>{0xFFFFFFFF, 0x7FFF7FFF});

  aux[1].support = 0;
  CHECK(setMasterVolume(10, MediaKind::Wave) == -1);
}

TEST_CASE_FIXTURE(Mixer, "without a master, the devices of the item's kind are read and set") {
  aux = {};
  wave = {{"Quiet", 0x10001000}, {"Loud", 0x7FFF0000}, {"Fixed", 0xFFFFFFFF, 0}};
  CHECK(Volume(MediaKind::Wave) == std::vector{kNoMasterVolume, 1, 50});
  CHECK(Volume(MediaKind::Other) == std::vector{kNoMasterVolume, 1, 1});
  CHECK(setMasterVolume(0, MediaKind::Wave) == 0);
  CHECK(std::vector{wave[0].volume, wave[1].volume, wave[2].volume} == std::vector<DWORD>{0, 0, 0xFFFFFFFF});
  wave = {};
  CHECK(Volume(MediaKind::Wave) == std::vector{kNoMasterVolume, 100, 100});
}
