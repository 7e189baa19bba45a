// The findings of one run: their lines in MENDWELL.INI, and their flags.
#pragma once

#include <string>

#include "diagnostics/mmcheck/mmcheck.h"
#include "diagnostics/mmcheck/script_file.h"

namespace mw::mmcheck {

inline constexpr char kResultFile[] = "mendwell.ini";

class ResultLog {
 public:
  // Deletes the lines of the run before.
  explicit ResultLog(const char* section);

  void DriverMissing(const std::string& path);
  void DriverInvalid(const std::string& path);
  void IniEntryFailed(const std::string& report);
  void RegistryValueDiffers(const std::string& expected, UINT driverTextId);

  void WriteTotal() const;
  DWORD Flags() const { return flags_; }

 private:
  enum class Code { DriverMissing = 0, DriverInvalid = 1, IniEntry = 2, RegistryValue = 3 };
  void Add(Code code, MultimediaCheckFlag flag, const std::string& text);

  ScriptFile file_;
  const char* section_;
  int total_ = 0;
  DWORD flags_ = 0;
};

}  // namespace mw::mmcheck
