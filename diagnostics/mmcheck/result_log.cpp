#include "diagnostics/mmcheck/result_log.h"

#include "diagnostics/mmcheck/resource.h"
#include "diagnostics/mmcheck/support_files.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::mmcheck {

ResultLog::ResultLog(const char* section) : file_(WindowsIniFile(kResultFile)), section_(section) {
  file_.DeleteSection(section_);
}

void ResultLog::DriverMissing(const std::string& path) {
  Add(Code::DriverMissing, kDriverMissing, "Driver \"" + path + "\" " + LoadText(IDS_IS_MISSING));
}

void ResultLog::DriverInvalid(const std::string& path) {
  Add(Code::DriverInvalid, kDriverInvalid, "Driver \"" + path + "\" " + LoadText(IDS_IS_INVALID));
}

void ResultLog::IniEntryFailed(const std::string& report) {
  Add(Code::IniEntry, kIniEntryFailed, LoadText(IDS_INVALID_ENTRIES) + " " + report);
}

void ResultLog::RegistryValueDiffers(const std::string& expected, UINT driverTextId) {
  Add(Code::RegistryValue, kRegistryValueDiffers, LoadText(IDS_THE) + '"' + expected + '"' + LoadText(driverTextId));
}

void ResultLog::WriteTotal() const { file_.Write(section_, "Total", std::to_string(total_)); }

void ResultLog::Add(Code code, MultimediaCheckFlag flag, const std::string& text) {
  flags_ |= flag;
  file_.Write(section_, std::to_string(++total_), Format("%d,%s", static_cast<int>(code), text.c_str()));
}

}  // namespace mw::mmcheck
