// For tests: one monitoring through the system's change-monitor client, bound by name as the undo engine binds it.
#pragma once

#include <windows.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "interfaces/change_monitor.h"
#include "undo/engine/store/dif_record.h"

class TestMonitor {
 public:
  explicit TestMonitor(std::string folder) : folder_(std::move(folder)) {}
  ~TestMonitor() { Stop(); }

  DWORD Launch(const std::string& program, const std::string& arguments,
               DWORD flags = change_monitor::kWatchProcessTree);
  DWORD Attach(DWORD processId);
  DWORD Suspend();
  DWORD Resume();
  DWORD Stop();
  static DWORD IsMonitoring(DWORD processId);

  bool IsOver() const { return over_; }
  void WaitUntilOver() const;

  // As ReadLog gives them.
  std::map<std::string, DifRecord> Records() const;

  // The path of a modified or deleted file's earlier version.
  std::string EarlierVersion(const DifRecord& record) const;
  size_t CountEarlierVersions() const;

  std::vector<std::string> Unrecorded() const;

 private:
  static void WINAPI NoteOver(void* monitor);
  static void WINAPI NoteFinalNotice(const change_monitor::FinalNotice*, void* monitor);
  std::string LogPath() const;

  std::string folder_;
  change_monitor::Handle handle_ = nullptr;
  std::atomic<bool> over_ = false;
};
