// Events, and the table of live handles.
#include "undo/engine/monitor/session.h"

#include <map>

#include "support/path.h"
#include "support/system.h"
#include "undo/engine/util/files.h"

namespace undo {
namespace {

mw::CriticalSection tableLock;
std::map<MonitorHandle*, std::shared_ptr<Session>> table;
uintptr_t lastHandle = 0;

}  // namespace

DWORD Session::Send(DWORD code, DWORD p1, DWORD p2, const char* p3) const {
  ProgressMessage message{code, params.callerValue, p1, p2, p3};
  return params.callback != nullptr ? params.callback(&message) : 1;
}

std::string Session::WorkFile(const std::string& name) const { return mw::JoinPath(WorkFolder(), name); }

std::string Session::OwnFile(const std::string& name) const { return mw::JoinPath(WorkFile(kOwnFolder), name); }

void Session::DiscardEmptyArchive() const {
  if (!Has(IMON_FLAG_APPEND) && IsEmptyFile(params.archive)) {
    DeleteFileA(params.archive);
  }
}

MonitorHandle* AddSession(std::shared_ptr<Session> session) {
  const mw::Lock lock(tableLock);
  auto* handle = reinterpret_cast<MonitorHandle*>(++lastHandle);
  table[handle] = std::move(session);
  return handle;
}

std::shared_ptr<Session> FindSession(MonitorHandle* handle) {
  const mw::Lock lock(tableLock);
  const auto found = table.find(handle);
  return found != table.end() ? found->second : nullptr;
}

std::shared_ptr<Session> TakeSession(MonitorHandle* handle) {
  const mw::Lock lock(tableLock);
  auto entry = table.extract(handle);
  return entry ? std::move(entry.mapped()) : nullptr;
}

}  // namespace undo
