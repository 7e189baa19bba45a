// Takes, compares and deletes the snapshots in the work folder.
#include "undo/engine/monitor/registry_watch.h"

#include "undo/engine/snapshot/registry_snapshot.h"
#include "undo/engine/store/makedif.h"

namespace undo {
namespace {

constexpr char kFirstSnapshot[] = "dlreg1.snp";
constexpr char kSecondSnapshot[] = "dlreg2.snp";
constexpr char kRegistryLog[] = "dlreg.dif";
constexpr DWORD kBeforeMonitoring = 1;
constexpr DWORD kAfterMonitoring = 2;

DWORD TakeSnapshot(const Session& session, const char* name) {
  const MonitorParams& params = session.params;
  return MAKEDIF_CreateRegSnapshot(params.callback, params.callerValue, session.WorkFile(name).c_str(),
                                   params.registryRoots);
}

}  // namespace

bool TakeFirstSnapshot(const Session& session) {
  session.Send(IMON_EVT_REGSNAP_BEGIN, kBeforeMonitoring);
  const DWORD result = TakeSnapshot(session, kFirstSnapshot);
  session.Send(IMON_EVT_REGSNAP_END, kBeforeMonitoring);
  return result != ERROR_CANCELLED;
}

void LogRegistryChanges(const Session& session) {
  session.Send(IMON_EVT_REGSNAP_BEGIN, kAfterMonitoring);
  DWORD result = TakeSnapshot(session, kSecondSnapshot);
  if (result == ERROR_SUCCESS) {
    result = CompareRegistrySnapshots(session.WorkFile(kFirstSnapshot), session.WorkFile(kSecondSnapshot),
                                      session.WorkFile(kRegistryLog));
  }
  DeleteSnapshots(session);
  session.Send(IMON_EVT_REGSNAP_END, kAfterMonitoring);
  if (result != ERROR_SUCCESS) {
    session.ReportUnrecorded("The changes to the registry: its snapshots failed with error " + std::to_string(result));
  }
}

void DeleteSnapshots(const Session& session) {
  DeleteFileA(session.WorkFile(kFirstSnapshot).c_str());
  DeleteFileA(session.WorkFile(kSecondSnapshot).c_str());
}

}  // namespace undo
