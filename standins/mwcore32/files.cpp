// Paths and buffered files.
#include <memory>
#include <utility>

#include "interfaces/mwcore32.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

struct BufferedFile {
  bool Flush() {
    failed = failed || (!pending.empty() && !file.Write(pending));
    pending.clear();
    return !failed;
  }

  mw::File file;
  size_t bufferSize;
  std::string pending;
  bool failed = false;
};

namespace {

constexpr int kFailed = -1;

}  // namespace

const char* WINAPI GetFileNamePart(const char* path) {
  const size_t separator = mw::TextOf(path).find_last_of("\\/:");
  return separator == std::string_view::npos ? path : path + separator + 1;
}

BOOL WINAPI AddTrailingBackslash(char* path, int size) {
  return mw::Guarded(false, [&] {
    const std::string ended = mw::TextOf(path).empty() ? "" : mw::WithBackslash(path);
    return std::cmp_less(ended.size(), size) && mw::CopyText(path, size, ended);
  });
}

BOOL WINAPI DoesFileExist(const char* path) {
  return mw::Guarded(false, [&] { return path && mw::IsFile(path); });
}

BOOL WINAPI GetModuleFolder(HMODULE module, char* buffer, int size) {
  return mw::Guarded(false, [&] {
    const std::string folder = mw::ModuleFolder(module);
    return !folder.empty() && size > 0 && mw::CopyText(buffer, size, mw::WithBackslash(folder));
  });
}

BufferedFile* WINAPI OpenBufferedFile(const char* path, BufferedFileMode mode, int bufferSize) {
  return mw::Guarded(nullptr, [&]() -> BufferedFile* {
    if (!path || bufferSize < 0) return nullptr;
    mw::File file = mode == BufferedFileMode::Write ? mw::File::Create(path) : mw::File::OpenForReading(path);
    return file ? new BufferedFile{std::move(file), static_cast<size_t>(bufferSize)} : nullptr;
  });
}

int WINAPI ReadBufferedFile(BufferedFile* file, void* buffer, int size) {
  const auto count = file && size >= 0 ? file->file.Read(buffer, size) : std::nullopt;
  return count ? static_cast<int>(*count) : kFailed;
}

int WINAPI WriteBufferedText(BufferedFile* file, const char* text) {
  return mw::Guarded(kFailed, [&] {
    if (!file || !text || file->failed) return kFailed;
    file->pending += text;
    return file->pending.size() < file->bufferSize || file->Flush() ? lstrlenA(text) : kFailed;
  });
}

int WINAPI CloseBufferedFile(BufferedFile* file) {
  const std::unique_ptr<BufferedFile> owner(file);
  return file && file->Flush() && file->file.Close() ? 0 : kFailed;
}
