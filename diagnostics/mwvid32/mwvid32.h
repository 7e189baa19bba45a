// Tells whether this PC can play an AVI file.
#pragma once

#include <windows.h>

#include <cstddef>

enum class AviErrorIndex : int { BadFormat = 0, DriverMissing = 8, UnknownCompressor = 9 };

struct AviInformation {
  DWORD streamCount;
  DWORD streamType;
  DWORD compressor;
  DWORD streamStart;
  DWORD totalFrames;
  DWORD unused;
  DWORD maxBytesPerSecond;
  char compressorText[8];
  char videoFormat[256];
  AviErrorIndex errorIndex;  // also 0 when there is no error; the text is then empty
  char errorText[128];
  char quality[136];
  char driverName[64];    // or the driver to install
  char description[128];  // or what the missing compressor is
  char driverPath[256];
};
static_assert(sizeof(AviInformation) == 1008 && offsetof(AviInformation, errorIndex) == 292 &&
              offsetof(AviInformation, driverName) == 560 && offsetof(AviInformation, driverPath) == 752);

// TRUE when the file is whole and the frames of its first video stream are plain bitmaps, or their compressor is
// installed and opens. Otherwise the record says why, with advice from vfw.vid in the current folder. A device is
// never opened. A quality that the encoder left to the codec reads "Default".
extern "C" BOOL WINAPI validateAVI(const char* path, AviInformation* information);
