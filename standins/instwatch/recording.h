// One run of the undo engine, from the first snapshot to the packed archive.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "standins/instwatch/options.h"
#include "support/handle.h"
#include "undo/engine/monitor/imonitor.h"

namespace instwatch {

struct Outcome {
  bool wasWatched = false;
  std::string archive;  // empty when none was written
  std::string failure;  // empty when all went well
  std::vector<std::string> unrecorded;
};

class Recording {
 public:
  // Told the text identifier of the stage, or 0 while there is nothing to wait for. Called on other threads.
  using Progress = std::function<void(UINT stage, DWORD percent)>;

  Recording(const Options& options, Progress progress);

  // Returns when all is over. The other members are for another thread meanwhile.
  Outcome Run();

  bool Pause() const { return IMonitor_Pause(handle_) == IMON_OK; }
  bool Resume() const { return IMonitor_Resume(handle_) == IMON_OK; }
  void Stop() const { SetEvent(over_.Get()); }

 private:
  std::string Begin();
  static DWORD WINAPI OnEvent(ProgressMessage* message);
  DWORD Handle(const ProgressMessage& message);
  void Show(UINT stage, DWORD percent);

  const Options& options_;
  Progress progress_;
  mw::Handle over_;
  mw::Handle closed_;
  std::atomic<MonitorHandle*> handle_ = nullptr;
  MonitorParams params_{};
  Outcome outcome_;
  UINT stage_ = 0;
  DWORD percent_ = 0;
};

}  // namespace instwatch
