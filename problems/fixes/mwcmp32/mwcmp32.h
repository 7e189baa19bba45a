// mwcmp32: compresses and decompresses single files.
//
// Each export shows its progress as the text of `progress` and handles the messages of `owner` meanwhile. After each of
// those it sends `abortMessage` to the owner, with the address of an int in lParam. When the owner sets that int, or
// Enter or T is released, the user is asked whether to abort. Handles are those of the C runtime, in binary mode, and
// stay open. A destination path is written beside and replaced only by a whole output, or by what an aborted
// compression has written: after any other failure an existing destination is as it was.
#pragma once

#include <windows.h>

enum class CompressResult : int {
  Done = 0,
  BadSource = 1,       // it cannot be opened, or is empty
  BadDestination = 2,  // it cannot be created, or is the source
  NoSpace = 3,
  MissingArgument = 5,
  Failed = 6,  // no memory, damaged data, or a failed read or write
  Aborted = 8,
};

extern "C" {

// The type is 0 for binary files and 1 for text.
CompressResult WINAPI CompressFile(HWND owner, const char* source, const char* destination, const UINT* type,
                                   HWND progress, UINT abortMessage);

// Writes at the handle's position, and stores the number of bytes written. `drive` is the destination's drive letter.
CompressResult WINAPI CompressFileWithTargetHandle(HWND owner, const char* source, const int* destination, char drive,
                                                   DWORD* compressedSize, HWND progress, UINT abortMessage);

// Both give the destination the DOS date and time.
CompressResult WINAPI DecompressFile(HWND owner, const char* source, const char* destination, WORD dosDate,
                                     WORD dosTime, HWND progress, UINT abortMessage);

// Reads from the handle's position. The destination's name is put into upper case.
CompressResult WINAPI DecompressFileWithSrcHandle(HWND owner, const int* source, DWORD compressedSize,
                                                  const char* destination, WORD dosDate, WORD dosTime, HWND progress,
                                                  UINT abortMessage);

}  // extern "C"
