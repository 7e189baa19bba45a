// The IMonitor_ exports.
#include "support/process.h"
#include "support/system.h"
#include "support/text.h"
#include "undo/engine/monitor/client.h"
#include "undo/engine/monitor/leftovers.h"
#include "undo/engine/monitor/params.h"
#include "undo/engine/monitor/post_process.h"
#include "undo/engine/monitor/registry_watch.h"

namespace {

using undo::Session;

DWORD Start(Session& session, MonitorHandle* handle) {
  undo::TakeShellSnapshot(session);
  if (session.Has(IMON_FLAG_REGSNAPSHOT) && !undo::TakeFirstSnapshot(session)) {
    return IMON_ERR_NOT_STARTED;
  }
  return undo::StartClient(session, handle);
}

// A work folder that holds saved versions is not empty, and stays.
void Discard(Session& session) {
  undo::DeleteSnapshots(session);
  undo::ReleaseWorkFolder(session);
  RemoveDirectoryA(session.params.tempFolder);
  session.DiscardEmptyArchive();
}

DWORD Begin(MonitorParams& params, MonitorHandle*& handle) {
  if (const DWORD validity = undo::ValidateParams(params); validity != IMON_PARAMS_VALID) {
    return validity;
  }
  const auto session = std::make_shared<Session>();
  session->params = params;
  if (const DWORD validity = undo::CompleteParams(session->params); validity != IMON_PARAMS_VALID) {
    session->DiscardEmptyArchive();
    return validity;
  }
  mw::CopyText(params.archive, session->params.archive);
  undo::ClaimWorkFolder(*session);
  undo::RemoveLeftovers(*session);

  // The handle is live before the start, because a short program can end before the start returns.
  MonitorHandle* const added = undo::AddSession(session);
  const DWORD result = Start(*session, added);
  if (result == IMON_OK) {
    handle = added;
  } else {
    undo::TakeSession(added);
    Discard(*session);
  }
  return result;
}

DWORD ChangeState(MonitorHandle* handle, bool (*change)(const Session&), DWORD event) {
  const auto session = undo::FindSession(handle);
  if (!session || !change(*session)) {
    return IMON_ERR_FAILED;
  }
  session->Send(event);
  return IMON_OK;
}

bool StartPostProcessing(const std::shared_ptr<Session>& session, MonitorHandle* handle) {
  return static_cast<bool>(mw::StartThread([session, handle] {
    undo::StopClient(*session);
    undo::PostProcess(*session);
    IMonitor_CloseHandle(handle);
  }));
}

}  // namespace

DWORD WINAPI IMonitor_ValidateParams(const MonitorParams* params) {
  return params != nullptr ? mw::Guarded(IMON_ERR_MEMORY, [&] { return undo::ValidateParams(*params); })
                           : IMON_ERR_ARGUMENT;
}

void WINAPI IMonitor_GetDefaults(MonitorParams* params) {
  if (params != nullptr) {
    mw::Guarded(IMON_ERR_MEMORY, [&] { return undo::CompleteParams(*params); });
  }
}

DWORD WINAPI IMonitor_Begin(MonitorParams* params, MonitorHandle** handle) {
  if (params == nullptr || handle == nullptr) {
    return IMON_ERR_ARGUMENT;
  }
  *handle = nullptr;
  return mw::Guarded(IMON_ERR_MEMORY, [&] { return Begin(*params, *handle); });
}

DWORD WINAPI IMonitor_Pause(MonitorHandle* handle) { return ChangeState(handle, undo::PauseClient, IMON_EVT_PAUSED); }

DWORD WINAPI IMonitor_Resume(MonitorHandle* handle) {
  return ChangeState(handle, undo::ResumeClient, IMON_EVT_RESUMED);
}

DWORD WINAPI IMonitor_Stop(MonitorHandle* handle) {
  const auto session = undo::FindSession(handle);
  if (!session) {
    return IMON_ERR_FAILED;
  }
  undo::StopClient(*session);
  return IMON_OK;
}

DWORD WINAPI IMonitor_Abort(MonitorHandle* handle) {
  const auto session = undo::TakeSession(handle);
  if (!session) {
    return IMON_ERR_FAILED;
  }
  session->aborted = true;
  undo::StopClient(*session);
  mw::Guarded([&] { Discard(*session); });
  session->Send(IMON_EVT_ABORTED);
  return IMON_OK;
}

DWORD WINAPI IMonitor_PostProcess(MonitorHandle* handle) {
  const auto session = undo::FindSession(handle);
  if (!session || session->isPostProcessing.exchange(true)) {
    return IMON_ERR_FAILED;
  }
  if (!mw::Guarded(false, [&] { return StartPostProcessing(session, handle); })) {
    session->isPostProcessing = false;
    return IMON_ERR_FAILED;
  }
  return IMON_OK;
}

void WINAPI IMonitor_CloseHandle(MonitorHandle* handle) {
  if (const auto session = undo::TakeSession(handle)) {
    undo::ReleaseWorkFolder(*session);
    RemoveDirectoryA(session->params.tempFolder);
    session->Send(IMON_EVT_CLOSED);
  }
}

DWORD WINAPI IMonitor_IsMonitoring(DWORD processId) { return undo::AskClientAbout(processId); }
