// The search: in the registry, where only the drivers of the check script count, and then in the INI files.
#include "diagnostics/mmcheck/support_files.h"
#include "diagnostics/mwlcmpeg/mwlcmpeg.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::mmcheck {
namespace {

constexpr char kMciKey[] = R"(System\CurrentControlSet\control\MediaResources\mci)";
constexpr char kListSection[] = "Media Control Resources";
constexpr size_t kMciNameWidth = 15;

class Locator {
 public:
  std::string Locate() const {
    std::string driver = FromRegistry();
    if (!driver.empty()) return driver;
    driver = WindowsIniFile("system.ini").Value("MCI", DeviceName());
    Trace("win.ini, system.ini", "(searched)");
    if (!driver.empty()) Trace(driver, "(found in INI)");
    return driver;
  }

 private:
  std::string FromRegistry() const {
    const auto mci = RegKey::Open(HKEY_LOCAL_MACHINE, kMciKey);
    if (!mci) return {};
    for (const auto& name : mci->SubKeys()) {
      Trace(Format("%s\\%s", kMciKey, name.c_str()), "(key searched)");
      const auto listed = ListedDriver(name);
      if (!listed) continue;
      std::string driver = ReadRegString(mci->Get(), name, "Driver").value_or("");
      Trace("driver found in registry", driver);
      if (driver.empty() || !EqualNoCase(driver, *listed)) continue;
      Trace("driver found in mpg00000.mmx section", driver);
      return driver;
    }
    return {};
  }

  std::optional<std::string> ListedDriver(const std::string& mciName) const {
    for (int number = 1, total = script_.Total(kListSection); number <= total; ++number) {
      Fields fields(script_.Entry(kListSection, number));
      if (EqualNoCase(fields.Next(kMciNameWidth), mciName)) return fields.Next();
    }
    return std::nullopt;
  }

  static std::string DeviceName() {
    const ScriptFile winIni = WindowsIniFile("win.ini");
    std::string device = winIni.Value("mciextensions", "mpg");
    for (const char* extension : {"mpg", "m15", "m75", "mpe", "mp2", "mpa", "mpv"}) {
      if (device.empty()) device = winIni.Value("mci extensions", extension);
    }
    return device;
  }

  void Trace(const std::string& key, const std::string& value) const { trace_.Write("LocateMPEG", key, value); }

  ScriptFile script_ = SupportFile(kMpegScript);
  ScriptFile trace_ = SupportFile(kTraceFile);
};

}  // namespace
}  // namespace mw::mmcheck

int WINAPI locateMpegFunc32(DWORD, char* driver) {
  if (!driver) return 0;
  mw::CopyText(driver, kMpegDriverSize, mw::Guarded({}, [] { return mw::mmcheck::Locator().Locate(); }));
  return driver[0] ? 1 : 0;
}
