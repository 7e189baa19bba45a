// The thunk: its connection, and the two calls that go through it.
#include "integration/mwsnmp32/mwsnmp32.h"
#include "interfaces/mwsnmthk.h"
#include "support/handle.h"
#include "support/system.h"

extern "C" {
// The connection block: the other side's calls, once the two are connected.
SnmpThunkData MW_SNMP_ThunkData32;
}

namespace {

mw::Module otherSide;

bool ConnectThunk() {
  otherSide.Reset(LoadLibraryA(kSnmpLibrary));
  const auto* calls = mw::FindExport<const SnmpThunkData>(otherSide.Get(), kSnmpThunkExport);
  if (calls) MW_SNMP_ThunkData32 = *calls;
  return calls != nullptr;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  return reason != DLL_PROCESS_ATTACH || ConnectThunk();
}

BOOL WINAPI WWSendErrMsgBySNMP32(DWORD message) { return MW_SNMP_ThunkData32.sendError(message); }

void WINAPI WWCleanupSNMP32() { MW_SNMP_ThunkData32.cleanUp(); }
