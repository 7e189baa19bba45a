// The table is locked because different threads work on different files.
#include "undo/engine/store/open_files.h"

namespace undo {
namespace {

mw::CriticalSection tableLock;
MovingFile::Table table;

DifHandle HandleOf(const DifFile& file) {
  return reinterpret_cast<DifHandle>(const_cast<uint8_t*>(file.Image().Address(0)));
}

}  // namespace

DifHandle AddOpenFile(std::unique_ptr<DifFile> file) {
  if (!file) return nullptr;
  const DifHandle handle = HandleOf(*file);
  const mw::Lock lock(tableLock);
  table[handle] = std::move(file);
  return handle;
}

DifFile* FindOpenFile(DifHandle handle) {
  const mw::Lock lock(tableLock);
  const auto found = table.find(handle);
  return found != table.end() ? found->second.get() : nullptr;
}

bool CloseOpenFile(DifHandle handle) {
  const mw::Lock lock(tableLock);
  return table.erase(handle) != 0;
}

MovingFile::MovingFile(DifHandle* handle) : handle_(handle) {
  const mw::Lock lock(tableLock);
  if (handle != nullptr) entry_ = table.extract(*handle);
}

MovingFile::~MovingFile() {
  if (!entry_) return;
  *handle_ = entry_.key() = HandleOf(*entry_.mapped());
  const mw::Lock lock(tableLock);
  table.insert(std::move(entry_));
}

}  // namespace undo
