#include "diagnostics/mwvid32/avi_header.h"

#include "support/file.h"
#include "support/path.h"
#include "support/text.h"

namespace mw::video {
namespace {

class FileSource final : public ByteSource {
 public:
  explicit FileSource(File file) : file_(std::move(file)), size_(file_.Size().value_or(0)) {}

  uint64_t Size() override { return size_; }

  size_t ReadAt(uint64_t offset, void* buffer, size_t count) override {
    return file_.Seek(static_cast<int64_t>(offset)) ? file_.Read(buffer, count).value_or(0) : 0;
  }

 private:
  File file_;
  uint64_t size_;
};

}  // namespace

std::optional<AviFacts> ReadAviHeader(const std::string& path, AviInformation& information) {
  if (NamesDevice(path)) return std::nullopt;
  File file = File::OpenForReading(path);
  if (!file || GetFileType(file.Get()) != FILE_TYPE_DISK) return std::nullopt;
  FileSource source(std::move(file));
  const auto facts = ReadAvi(source);
  if (!facts) return std::nullopt;

  information.streamCount = facts->streamCount;
  information.streamType = facts->streamType;
  information.compressor = facts->handler;
  information.streamStart = facts->start;
  information.totalFrames = facts->totalFrames;
  information.maxBytesPerSecond = facts->maxBytesPerSecond;
  CopyText(information.compressorText, CodeText(facts->handler));
  CopyText(information.videoFormat,
           Format("Video Format: %ux%u (%s)", facts->width, facts->height, information.compressorText));
  CopyText(information.quality,
           facts->quality == kDefaultQuality ? std::string("Default") : Format("%u%%", facts->quality / 100));
  return facts;
}

}  // namespace mw::video
