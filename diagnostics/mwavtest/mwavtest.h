// Lets the user hear whether sound works, and reads and sets the volume in percent.
#pragma once

#include <windows.h>

enum class MediaKind : int { Other = 0, AudioCd = 1, Wave = 2, Midi = 3 };

// The item that stands for the audio CD.
inline constexpr char kAudioCdItem[] = "RedBook AudioCD";

inline constexpr int kUserHeardNothing = -100;
inline constexpr int kNoMasterVolume = -1;

extern "C" {

// Plays a wave file, a MIDI file or the audio CD. Returns 0, kUserHeardNothing, or -1 when there was no dialog to be
// had.
int WINAPI mwavtestDialog(HWND owner, const char* item);

// Reads the master volume, 1 to 100, and returns its auxiliary device. Without one it reads the loudest device of the
// kind, and returns kNoMasterVolume.
int getMasterVolume(int* left, int* right, MediaKind kind);

// Sets the master volume and those behind it or, without one, every device of the kind. Returns 0, or -1 when the
// master refused.
int setMasterVolume(int percent, MediaKind kind);
}
