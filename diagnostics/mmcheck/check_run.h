// One run of the check engine, which holds a driver package against the fin file that its script names for it.
#pragma once

#include <windows.h>

#include <string>

#include "diagnostics/mmcheck/result_log.h"
#include "diagnostics/mmcheck/script_file.h"
#include "support/window.h"

namespace mw::mmcheck {

// What tells the QuickTime check from the MPEG check.
struct Package {
  const char* script;
  const char* resultSection;
  const char* parserErrorSection;
  UINT driverTextId;
};

class CheckRun {
 public:
  // Clears the trace and the findings of the run before.
  explicit CheckRun(const Package& package);
  CheckRun(const CheckRun&) = delete;
  CheckRun& operator=(const CheckRun&) = delete;
  ~CheckRun();

  const ScriptFile& Script() const { return script_; }
  void Trace(const std::string& event, const char* outcome) const;

  // Traces the key when the script's Check section has it.
  void TraceKey(const std::string& key) const;

  // Checks driver files, INI entries and display registry values, and returns the flags.
  DWORD Check(const std::string& key);

 private:
  void CheckDriverList(const ScriptFile& fin);
  void CheckDriver(const std::string& folder, const DriverEntry& driver);
  void CheckIniEntries(const ScriptFile& fin);
  void CheckIniEntry(int operation, const IniEntry& entry);
  void CheckDisplayRegistry(const ScriptFile& fin);
  void ParserError(const char* message, const std::string& value) const;

  WaitCursor cursor_;
  UINT errorMode_;
  const Package& package_;
  ScriptFile script_;
  ScriptFile trace_;
  ResultLog results_;
};

}  // namespace mw::mmcheck
