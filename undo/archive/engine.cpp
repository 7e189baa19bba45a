// Opens and closes archives.
#include "undo/archive/engine.h"

#include <algorithm>

#include "support/path.h"
#include "undo/archive/io/names.h"

namespace archive {
namespace {

std::string ArchivePath(std::string_view name) {
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  if (name.empty() || name.find_first_of("*?") != std::string_view::npos) throw Error{kFileNotFound};
  // Made absolute now, because the current folder may be another one by the time the archive is rewritten.
  std::string path = mw::FullPath(std::string(name) + (ArchiveHasExtension(name) ? "" : ".ZIP"));
  if (path.empty()) throw Error{kAccessDenied};
  return path;
}

}  // namespace

Engine& Engine::Instance() {
  static Engine engine;
  return engine;
}

HANDLE Engine::Open(std::string_view name, int32_t mode) {
  context_.reporter.ResetByteCounters();
  try {
    context_.input.resize(kCodecBlockSize);
    context_.output.resize(kCodecBlockSize);
    return archives_.emplace_front(context_, ArchivePath(name), mode).Handle();
  } catch (...) {
    FreeBuffersWhenIdle();
    throw;
  }
}

void Engine::Close(HANDLE handle) {
  archives_.remove_if([handle](const OpenArchive& open) { return open.Handle() == handle; });
  FreeBuffersWhenIdle();
}

OpenArchive* Engine::ArchiveFindOpen(HANDLE handle) {
  const auto found = std::ranges::find(archives_, handle, &OpenArchive::Handle);
  return found != archives_.end() ? &*found : nullptr;
}

void Engine::FreeBuffersWhenIdle() {
  if (!archives_.empty()) return;
  context_.input = std::vector<uint8_t>();
  context_.output = std::vector<uint8_t>();
}

}  // namespace archive
