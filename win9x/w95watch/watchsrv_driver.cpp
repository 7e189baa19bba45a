// Loads and checks WATCHSRV.VXD, and knows the files that Windows 9x rewrites by itself.
#include "win9x/w95watch/watchsrv_driver.h"

#include <algorithm>

#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "win9x/shared/process_records.h"

namespace {

constexpr const char* kSkippedNames[] = {"SYSTEM.DAT", "USER.DAT", "REGWATCH.INI", "WinInit.Ini"};

bool IsBelowWindowsFolder(const char* path) {
  const std::string folder = mw::WindowsFolder();
  return mw::IsWithin(path, folder) || mw::IsWithin(path, mw::ShortPath(folder));
}

WatchsrvDriver::LoadResult Check(const mw::Driver& driver) {
  using enum WatchsrvDriver::LoadResult;
  watchsrv::Reply reply = {};
  if (!driver.Control(watchsrv::W95SRVR_IOCTL_INIT, nullptr, 0, &reply, sizeof reply)) return NotReady;
  switch (reply.status) {
    case watchsrv::kDone:
      return Ready;
    case watchsrv::kNoBaseDriver:
      return NoBaseDriver;
    case watchsrv::kWrongBaseDriver:
      return WrongBaseDriver;
    default:
      return NotReady;
  }
}

}  // namespace

WatchsrvDriver::LoadResult WatchsrvDriver::Load() {
  const std::string path = mw::JoinPath(mw::ModuleFolder(mw::ThisModule()), watchsrv::kFileName);
  if (!mw::IsFile(path)) return LoadResult::Missing;
  driver_ = mw::Driver::Load(path);
  const LoadResult result = driver_ ? Check(*driver_) : LoadResult::NotOpened;
  if (result != LoadResult::Ready) Unload();
  return result;
}

DWORD WatchsrvDriver::ProcessObject(DWORD processId) const {
  return driver_->Identify(processId, win9x::ProcessObjectFromId);
}

bool WatchsrvDriver::IsSkipped(const char* path) const {
  const auto isNamed = [path](const char* name) { return mw::EqualNoCase(mw::FileNameOf(path), name); };
  return std::ranges::any_of(kSkippedNames, isNamed) && IsBelowWindowsFolder(path);
}

bool WatchsrvDriver::Control(DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize) const {
  return driver_->Control(code, input, inputSize, output, outputSize);
}
