// Reads, writes and copies bytes.
#include "undo/archive/io/archive_file.h"

#include <algorithm>
#include <memory>
#include <new>

namespace archive {
namespace {

constexpr size_t kCopyBufferSize = 256 * 1024;

// Makes do with less when memory is short; `size` tells how much it got.
std::unique_ptr<uint8_t[]> LargestBuffer(size_t& size) {
  for (; size > 0; size /= 2) {
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]);
    if (buffer) return buffer;
  }
  throw Error{kOutOfMemory};
}

}  // namespace

ArchiveFile ArchiveFile::Placeholder() { return ArchiveFile(mw::File::OpenForReading("NUL")); }

std::optional<FileFacts> ArchiveFile::Facts() const {
  const std::optional<uint64_t> size = file_.Size();
  const std::optional<FILETIME> time = file_.WriteTime();
  if (!size || !time) return std::nullopt;
  return FileFacts{*size, *time, 0};
}

uint64_t ArchiveFile::Size() {
  const std::optional<uint64_t> size = file_.Size();
  if (!size) throw Error{kAccessDenied};
  return *size;
}

size_t ArchiveFile::ReadAt(uint64_t offset, void* buffer, size_t count) {
  return file_.Seek(static_cast<int64_t>(offset)) ? file_.Read(buffer, count).value_or(0) : 0;
}

bool ArchiveFile::Write(std::span<const uint8_t> bytes) {
  if (!file_.Seek(static_cast<int64_t>(written_)) || !file_.Write(bytes.data(), bytes.size())) return false;
  written_ += bytes.size();
  return true;
}

void ArchiveFile::Overwrite(uint64_t offset, std::string_view bytes) {
  if (!file_.Seek(static_cast<int64_t>(offset)) || !file_.Write(bytes)) throw Error{kWriteFailed};
}

void ArchiveFile::CutTo(uint64_t size) {
  if (!file_.Seek(static_cast<int64_t>(size)) || !SetEndOfFile(Handle())) throw Error{kWriteFailed};
  written_ = size;
}

bool ArchiveFile::SetLastWrite(const FILETIME& time) { return SetFileTime(Handle(), nullptr, nullptr, &time); }

bool ArchiveFile::Flush() { return FlushFileBuffers(Handle()); }

std::optional<ArchiveFile> ArchiveCreateFile(const std::string& path, FileAccess access, DWORD disposition) {
  mw::File file =
      mw::File::Open(path, access.rights, access.share, disposition, FILE_ATTRIBUTE_ARCHIVE | FILE_FLAG_RANDOM_ACCESS);
  if (!file) return std::nullopt;
  return ArchiveFile(std::move(file));
}

void ArchiveCopyBytes(Reporter& reporter, RandomSource& source, uint64_t offset, uint64_t count, ByteSink& target) {
  reporter.CheckAbort();
  if (count == 0) return;
  auto room = static_cast<size_t>(std::min<uint64_t>(count, kCopyBufferSize));
  const auto buffer = LargestBuffer(room);
  while (count > 0) {
    const auto piece = static_cast<size_t>(std::min<uint64_t>(count, room));
    if (source.ReadAt(offset, buffer.get(), piece) != piece) throw Error{kReadFailed};
    ArchiveWriteBlock(target, std::span(buffer.get(), piece));
    offset += piece;
    count -= piece;
    reporter.ArchivePumpMessages();
    reporter.CheckAbort();
  }
}

}  // namespace archive
