// The three exports.
#include "diagnostics/mwavtest/media.h"
#include "diagnostics/mwavtest/mwavtest.h"
#include "diagnostics/mwavtest/test_dialog.h"
#include "diagnostics/mwavtest/volume.h"
#include "support/text.h"

using namespace mw::avtest;

int WINAPI mwavtestDialog(HWND owner, const char* item) {
  return mw::Guarded(-1,
                     [&] { return IsTestSwitchedOff() ? 0 : TestDialog(std::string(mw::TextOf(item))).Show(owner); });
}

int getMasterVolume(int* left, int* right, MediaKind kind) {
  return mw::Guarded(kNoMasterVolume, [&] {
    const DWORD word = ReadVolume(kind);
    if (left) *left = PercentOf(LOWORD(word));
    if (right) *right = PercentOf(HIWORD(word));
    const auto master = FindMaster();
    return master ? static_cast<int>(*master) : kNoMasterVolume;
  });
}

int setMasterVolume(int percent, MediaKind kind) {
  return mw::Guarded(false, [&] { return SetVolume(WordOf(percent), kind); }) ? 0 : -1;
}
