// The four exports, which differ in what they are after and where they walk.
#include "diagnostics/mwscan32/mwscan32.h"
#include "diagnostics/mwscan32/scan.h"
#include "support/system.h"

namespace {

using mw::scan::kDrivers;
using mw::scan::kShortcuts;

ScanResult Run(const mw::scan::Request& request) {
  return mw::Guarded(ScanResult::NoAllocator, [&] { return mw::scan::Scan(request).Run(); });
}

}  // namespace

ScanResult WINAPI scanApplication(const char* iniName, ScanCallback callback, void* context, DWORD flags, DWORD) {
  return Run({kShortcuts, /*startMenu=*/true, /*drives=*/false, iniName, callback, context, flags});
}

ScanResult WINAPI scanShortCut(const char* iniName, BOOL withStartMenu, ScanCallback callback, void* context,
                               DWORD flags, DWORD) {
  return Run({kShortcuts, withStartMenu != FALSE, /*drives=*/true, iniName, callback, context, flags});
}

ScanResult WINAPI scanDriver(const char* iniName, ScanCallback callback, void* context, DWORD flags, DWORD) {
  return Run({kDrivers, /*startMenu=*/false, /*drives=*/true, iniName, callback, context, flags});
}

ScanResult WINAPI scanFile(const char* extensions, const char* iniName, ScanCallback callback, void* context,
                           DWORD flags, DWORD) {
  if (!extensions) return ScanResult::Done;
  return Run({extensions, /*startMenu=*/false, /*drives=*/true, iniName, callback, context, flags});
}
