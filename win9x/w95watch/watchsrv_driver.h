// WATCHSRV.VXD as the driver of the Windows 9x client.
#pragma once

#include <optional>

#include "support/driver.h"
#include "win9x/w95watch/monitor_driver.h"

class WatchsrvDriver final : public MonitorDriver {
 public:
  enum class LoadResult { Ready = 0, NotReady = 1, Missing = 2, NotOpened = 3, NoBaseDriver = 7, WrongBaseDriver = 8 };

  // Loads the driver that lies beside this module. It stays loaded only when it is ready.
  LoadResult Load();
  void Unload() { driver_.reset(); }

  DWORD ProcessObject(DWORD processId) const override;
  bool IsSkipped(const char* path) const override;
  bool Control(DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize) const override;

 private:
  std::optional<mw::Driver> driver_;
};
