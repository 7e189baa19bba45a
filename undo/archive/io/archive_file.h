// An open file as the engine uses it: read at any offset, and written at its end.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "support/file.h"
#include "undo/archive/formats/random_source.h"
#include "undo/archive/reporter.h"

namespace archive {

struct FileAccess {
  DWORD rights;
  DWORD share;
};

inline constexpr FileAccess kReadAccess{GENERIC_READ, FILE_SHARE_READ};
inline constexpr FileAccess kExclusiveAccess{GENERIC_READ | GENERIC_WRITE, 0};

struct FileFacts {
  uint64_t size;
  FILETIME lastWrite;
  DWORD attributes;

  bool IsReadOnly() const { return attributes & FILE_ATTRIBUTE_READONLY; }
  bool IsFolder() const { return attributes & FILE_ATTRIBUTE_DIRECTORY; }

  // Whether size and time say that the content has not changed in between.
  bool SameContentAs(const FileFacts& other) const {
    return size == other.size && CompareFileTime(&lastWrite, &other.lastWrite) == 0;
  }
};

class ArchiveFile final : public RandomSource, public ByteSink {
 public:
  ArchiveFile() = default;
  explicit ArchiveFile(mw::File file) : file_(std::move(file)) {}

  // A handle that stands for no file: it has no content.
  static ArchiveFile Placeholder();

  HANDLE Handle() const { return file_.Get(); }
  std::optional<FileFacts> Facts() const;

  // Throws kAccessDenied.
  uint64_t Size() override;

  size_t ReadAt(uint64_t offset, void* buffer, size_t count) override;

  // Writing is for new files: it goes on behind what this object has written so far.
  bool Write(std::span<const uint8_t> bytes) override;
  uint64_t Written() const { return written_; }

  // Both throw kWriteFailed.
  void Overwrite(uint64_t offset, std::string_view bytes);
  void CutTo(uint64_t size);

  bool SetLastWrite(const FILETIME& time);

  // Returns once the content is on the disk.
  bool Flush();

 private:
  mw::File file_;
  uint64_t written_ = 0;
};

std::optional<ArchiveFile> ArchiveCreateFile(const std::string& path, FileAccess access, DWORD disposition);

// Appends `count` bytes from `offset` of the source. Throws kReadFailed, kWriteFailed, kAborted or kOutOfMemory.
void ArchiveCopyBytes(Reporter& reporter, RandomSource& source, uint64_t offset, uint64_t count, ByteSink& target);

}  // namespace archive
