// The thread that passes the driver's notices of crashes in kernel mode on to the watcher.
#pragma once

#include "support/driver.h"
#include "support/handle.h"

namespace win9x::trap {

class Listener {
 public:
  // Does nothing when it is listening already, or the driver refuses.
  void StartTrapListener(const mw::Driver& driver);
  void StopTrapListener();

 private:
  void Run(const mw::Driver& driver, HANDLE started);

  mw::Handle thread_;
  mw::Handle stop_;
  bool listening_ = false;
};

}  // namespace win9x::trap
