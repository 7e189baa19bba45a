// The MPEG check, whose key is the driver that the locator finds.
#include "diagnostics/mmcheck/check_run.h"
#include "diagnostics/mmcheck/resource.h"
#include "diagnostics/mmcheck/support_files.h"
#include "diagnostics/mwlcmpeg/mwlcmpeg.h"
#include "diagnostics/mwmpeg/mwmpeg.h"
#include "support/handle.h"

namespace mw::mmcheck {
namespace {

constexpr Package kMpeg{kMpegScript, "MwMPEG.log", "Mpeg - Parser Error", IDS_MPEG_DRIVER};

// Empty when there is no driver, or no locator.
std::string LocateMpegDriver() {
  const Module locator(LoadLibraryA("MWLCMPEG.DLL"));
  const auto locate = FindExport<decltype(locateMpegFunc32)>(locator.Get(), "_locateMpegFunc32@8");
  char driver[kMpegDriverSize] = {};
  return locate && locate(0, driver) > 0 ? driver : "";
}

DWORD CheckMpeg() {
  CheckRun run(kMpeg);
  const std::string driver = LocateMpegDriver();
  run.TraceKey(driver);
  return run.Check(driver);
}

}  // namespace
}  // namespace mw::mmcheck

DWORD WINAPI mwmpg32func(DWORD, DWORD) { return mw::Guarded(0, mw::mmcheck::CheckMpeg); }
