// Binds W95WATCH.DLL or NTWATCH.DLL by name.
#include "undo/engine/monitor/client.h"

#include <algorithm>

#include "support/system.h"
#include "undo/engine/util/dlutil.h"

namespace undo {
namespace {

namespace cm = change_monitor;

// Another thread may be just about to load the client.
constexpr DWORD kLoadGraceMs = 180;
// These become IMON_ERR_CLIENT_FIRST and the codes after it.
constexpr DWORD kMappedResults[] = {2, 3, 4, 5, 6, 7, 8, 100, 101, 102, 103};

std::atomic<HMODULE> clientModule = nullptr;

template <typename Function>
Function ClientFunction(const char* name) {
  return mw::FindExport<std::remove_pointer_t<Function>>(clientModule, name);
}

DWORD MapResult(DWORD result) {
  if (result == cm::kOk) {
    return IMON_OK;
  }
  const DWORD* found = std::ranges::find(kMappedResults, result);
  return found != std::end(kMappedResults) ? IMON_ERR_CLIENT_FIRST + (found - kMappedResults) : IMON_ERR_CLIENT_OTHER;
}

DWORD ClientFlags(const Session& session) {
  DWORD flags = cm::kWatchProcess;
  if (session.Has(IMON_FLAG_CLIENTMODE4)) {
    flags = cm::kWatchProcessTree;
  } else if (session.Has(IMON_FLAG_NOLAUNCH)) {
    flags = cm::kWatchWithoutProcess;
  }
  if (session.Has(IMON_FLAG_CLIENTOPT10)) {
    flags |= cm::kOption10 | (session.Has(IMON_FLAG_CLIENTOPT40) ? cm::kOption40 : 0);
  }
  return flags | (session.Has(IMON_FLAG_CLIENTOPT20) ? cm::kOption20 : 0);
}

void WINAPI OnWin9xNotice(const cm::FinalNotice* notice, void* context) {
  const auto session = FindSession(static_cast<MonitorHandle*>(context));
  if (session && notice->code == cm::kNoticeOver) {
    session->logWasLost = notice->result == cm::kLogNotWritten;
    session->Send(notice->result == cm::kNoChanges ? IMON_EVT_OVER_NOCHANGE : IMON_EVT_OVER);
  }
}

void WINAPI OnNtNotice(void* context) {
  const auto session = FindSession(static_cast<MonitorHandle*>(context));
  if (session && !session->aborted) {
    session->Send(IMON_EVT_OVER);
  }
}

// The clients may shorten the folder's text, so each start works on a copy of the block.

DWORD StartWin9x(MonitorParams params, DWORD flags, MonitorHandle* handle, cm::Handle* client) {
  const auto launch = ClientFunction<cm::Win9xStartMonitor>("W95CLNT_StartMonitor");
  const auto attach = ClientFunction<cm::Win9xStartMonitorByPid>("W95CLNT_StartMonitorByPid");
  if (launch == nullptr || attach == nullptr) {
    return IMON_ERR_NOT_STARTED;
  }
  return MapResult(params.processId != 0
                       ? attach(params.processId, params.tempFolder, flags, OnWin9xNotice, handle, client)
                       : launch(params.program, params.arguments, params.workingFolder, params.tempFolder, flags,
                                OnWin9xNotice, handle, client));
}

DWORD StartNt(MonitorParams params, DWORD flags, MonitorHandle* handle, cm::Handle* client) {
  const auto launch = ClientFunction<cm::NtStartMonitor>("NTWATCH_StartMonitor");
  const auto attach = ClientFunction<cm::NtStartMonitorByPid>("NTWATCH_StartMonitorByPid");
  if (launch == nullptr || attach == nullptr) {
    return IMON_ERR_NOT_STARTED;
  }
  return MapResult(
      params.processId != 0
          ? attach(params.processId, 0, params.changeLog, params.tempFolder, flags, OnNtNotice, handle, client)
          : launch(params.program, params.arguments, params.workingFolder, params.changeLog, params.tempFolder, flags,
                   OnNtNotice, handle, client));
}

bool SetClientState(const Session& session, const char* function) {
  const auto setState = ClientFunction<cm::SuspendMonitor>(function);
  const cm::Handle client = session.client;
  // The client's answer for a null handle is not zero, and would pass for success.
  return setState != nullptr && client != nullptr && setState(client) != 0;
}

}  // namespace

DWORD StartClient(Session& session, MonitorHandle* handle) {
  const bool isNt = DLUTIL_IsWindowsNT();
  if (clientModule == nullptr) {
    clientModule = DLUTIL_LoadDll(session.params.callerModule, isNt ? cm::kNtClient : cm::kWin9xClient);
  }
  cm::Handle client = nullptr;
  const DWORD result = (isNt ? StartNt : StartWin9x)(session.params, ClientFlags(session), handle, &client);
  if (result == IMON_OK) {
    session.client = client;
    if (!isNt) {
      session.Send(IMON_EVT_STARTED);
    }
  }
  return result;
}

bool PauseClient(const Session& session) { return SetClientState(session, "W95CLNT_SuspendMonitor"); }

bool ResumeClient(const Session& session) { return SetClientState(session, "W95CLNT_ResumeMonitor"); }

void StopClient(Session& session) {
  const auto stop = ClientFunction<cm::StopMonitor>("W95CLNT_StopMonitor");
  const cm::Handle client = session.client;
  if (stop == nullptr || client == nullptr) {
    return;
  }
  const DWORD result = stop(client, FALSE);
  // Cleared only now, so that a stop on another thread also waits in the client until the log is complete.
  session.client = nullptr;
  if (result == cm::kLogNotWritten) {
    session.logWasLost = true;
  } else if (!session.aborted && (result == cm::kOk || result == cm::kNoChanges)) {
    session.Send(result == cm::kOk ? IMON_EVT_STOPPED : IMON_EVT_STOPPED_NOCHANGE);
  }
}

DWORD AskClientAbout(DWORD processId) {
  if (clientModule == nullptr) {
    Sleep(kLoadGraceMs);
  }
  const auto isMonitoring = ClientFunction<cm::IsMonitoring>("W95CLNT_IsMonitoring");
  return isMonitoring != nullptr ? isMonitoring(processId) : 0;
}

}  // namespace undo
