// One run of the codec between two open files, with its progress text and its abort question.
#pragma once

#include <windows.h>

#include <cstdint>

#include "problems/fixes/mwcmp32/codec.h"
#include "problems/fixes/mwcmp32/mwcmp32.h"

namespace mwcmp {

struct Windows {
  HWND owner;
  HWND progress;
  UINT abortMessage;
};

struct Source {
  int handle;
  uint64_t size;  // the bytes to read from the handle's position
};

class Transfer {
 public:
  Transfer(Windows windows, Source source, int destination)
      : windows_(windows), source_(source), destination_(destination) {}

  CompressResult Compress(CompressionType type);
  CompressResult Decompress();

  uint64_t BytesWritten() const { return written_; }

 private:
  static size_t Read(uint8_t* buffer, size_t size, void* transfer);
  static void Write(const uint8_t* block, size_t size, void* transfer);

  CompressResult Outcome(CodecResult result) const;
  void ShowProgress() const;
  bool UserAborts();
  void PumpMessages();
  void OfferAbortFlag();

  Windows windows_;
  Source source_;
  int destination_;
  UINT progressString_ = 0;
  uint64_t read_ = 0;
  uint64_t written_ = 0;
  int abortFlag_ = 0;
  bool failed_ = false;
};

}  // namespace mwcmp
