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

std::string WhyUnrecorded(DWORD result) {
  if (result == ERROR_DISK_FULL) return "The changes to the registry: the disk has no room for its snapshots";
  return "The changes to the registry: its snapshots failed with error " + std::to_string(result);
}

}  // namespace

bool TakeFirstSnapshot(Session& session) {
  session.Send(IMON_EVT_REGSNAP_BEGIN, kBeforeMonitoring);
  session.firstSnapshot = TakeSnapshot(session, kFirstSnapshot);
  session.Send(IMON_EVT_REGSNAP_END, kBeforeMonitoring);
  return session.firstSnapshot != ERROR_CANCELLED;
}

void LogRegistryChanges(const Session& session) {
  session.Send(IMON_EVT_REGSNAP_BEGIN, kAfterMonitoring);
  // Without the first snapshot the second has nothing to be compared with.
  DWORD result =
      session.firstSnapshot != ERROR_SUCCESS ? session.firstSnapshot : TakeSnapshot(session, kSecondSnapshot);
  if (result == ERROR_SUCCESS) {
    result = CompareRegistrySnapshots(session.WorkFile(kFirstSnapshot), session.WorkFile(kSecondSnapshot),
                                      session.WorkFile(kRegistryLog));
  }
  DeleteSnapshots(session);
  session.Send(IMON_EVT_REGSNAP_END, kAfterMonitoring);
  if (result != ERROR_SUCCESS) {
    session.ReportUnrecorded(WhyUnrecorded(result));
  }
}

void DeleteSnapshots(const Session& session) {
  DeleteFileA(session.WorkFile(kFirstSnapshot).c_str());
  DeleteFileA(session.WorkFile(kSecondSnapshot).c_str());
}

}  // namespace undo
