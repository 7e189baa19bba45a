// The codec's callbacks, and the message pump that keeps the owner alive between them.
#include "problems/fixes/mwcmp32/transfer.h"

#include <io.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "interfaces/mwputl32.h"
#include "problems/fixes/library_string.h"
#include "problems/fixes/mwcmp32/resource.h"
#include "support/text.h"

namespace mwcmp {

CompressResult Transfer::Compress(CompressionType type) {
  progressString_ = IDS_COMPRESSING;
  std::vector<uint8_t> work(kImplodeWorkSize);
  return Outcome(implode(Read, Write, work.data(), this, type, kDictionarySize));
}

CompressResult Transfer::Decompress() {
  progressString_ = IDS_DECOMPRESSING;
  std::vector<uint8_t> work(kExplodeWorkSize);
  return Outcome(explode(Read, Write, work.data(), this));
}

// The codec takes an abort or a failure for the end of its input, so its own result does not tell all.
CompressResult Transfer::Outcome(CodecResult result) const {
  if (abortFlag_) return CompressResult::Aborted;
  return failed_ || result != CodecResult::Done ? CompressResult::Failed : CompressResult::Done;
}

size_t Transfer::Read(uint8_t* buffer, size_t size, void* transfer) {
  Transfer& self = *static_cast<Transfer*>(transfer);
  const uint64_t remaining = self.source_.size - self.read_;
  if (remaining == 0 || self.failed_ || self.UserAborts()) return 0;
  const int count = _read(self.source_.handle, buffer, static_cast<unsigned>(std::min<uint64_t>(size, remaining)));
  if (count <= 0) {
    self.failed_ = true;
    return 0;
  }
  self.read_ += count;
  return count;
}

void Transfer::Write(const uint8_t* block, size_t size, void* transfer) {
  Transfer& self = *static_cast<Transfer*>(transfer);
  if (self.failed_) return;
  const int count = _write(self.destination_, block, size);
  self.written_ += std::max(count, 0);
  self.failed_ = std::cmp_not_equal(count, size);
  self.ShowProgress();
}

void Transfer::ShowProgress() const {
  if (!windows_.progress) return;
  const int percent = static_cast<int>(100 * read_ / source_.size);
  SetWindowTextA(windows_.progress, mw::Format(LibraryString(progressString_).c_str(), percent).c_str());
}

bool Transfer::UserAborts() {
  if (!windows_.owner) return false;
  PumpMessages();
  if (!abortFlag_) return false;
  const std::string question = LibraryString(IDS_ABORT_QUESTION);
  if (ShowMessage(windows_.owner, question.c_str(), kFixMessageCaption, MB_YESNO | MB_ICONQUESTION, 0) == IDYES) {
    return true;
  }
  // The owner learns in this way that its request has been dealt with.
  OfferAbortFlag();
  abortFlag_ = 0;
  return false;
}

void Transfer::PumpMessages() {
  MSG message = {};
  while (!abortFlag_ && PeekMessageA(&message, windows_.owner, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) return PostQuitMessage(static_cast<int>(message.wParam));
    if (message.message != WM_KEYUP && message.message != WM_SYSKEYUP) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    } else if (message.wParam == VK_RETURN || message.wParam == 'T') {
      BringWindowToTop(windows_.owner);
      abortFlag_ = 1;
    }
    if (!abortFlag_) OfferAbortFlag();
  }
}

void Transfer::OfferAbortFlag() {
  SendMessageA(windows_.owner, windows_.abortMessage, 0, reinterpret_cast<LPARAM>(&abortFlag_));
}

}  // namespace mwcmp
