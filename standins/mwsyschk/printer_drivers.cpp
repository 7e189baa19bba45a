// Finds a printer whose driver is missing.
#include "interfaces/mwutil32.h"
#include "problems/model/mwmprb32/mwmprb32.h"
#include "standins/mwsyschk/mwsyschk.h"
#include "standins/mwsyschk/resource.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace {

// The most that Windows 9x reads of one section.
constexpr size_t kSectionSize = 32767;

struct Printer {
  std::string name;
  std::string driver;
};

// The entries read "name=driver,port", mostly without the driver's extension.
std::vector<Printer> InstalledPrinters() {
  std::string names(kSectionSize, '\0');
  names.resize(GetProfileStringA("devices", nullptr, "", names.data(), names.size()));
  std::vector<Printer> printers;
  for (const std::string_view name : mw::Split(names, '\0')) {
    const std::string entry = mw::ReadIniString("win.ini", "devices", std::string(name));
    const std::string driver(mw::Trim(entry.substr(0, entry.find(','))));
    if (!driver.empty())
      printers.push_back({std::string(name), mw::ExtensionOf(driver).empty() ? driver + ".DRV" : driver});
  }
  return printers;
}

int AddFirstMissingDriver(ProblemSet& problems) {
  char folder[MAX_PATH];
  if (!GetDriverTargetFolder(folder, sizeof folder)) return kCheckStopped;
  problems.set_category(InText("Printer"));
  for (const auto& [name, driver] : InstalledPrinters()) {
    if (mw::FileNameOf(driver) != driver || mw::PathExists(mw::JoinPath(folder, driver))) continue;
    MwDetailList parameters;
    set_ini_info(&parameters, driver.c_str(), name.c_str(), nullptr);
    problems.set_lma(InText("Printer Check"), InText("Drivers"), InText(driver.c_str()));
    if (problems.add_problem(PROBLEM_MISSING_PRINTER_DRIVER, &parameters)) break;
  }
  return kCheckRan;
}

}  // namespace

int WINAPI CheckPrinterDrivers(HWND window, HGLOBAL* problemList, DWORD) {
  ProblemSet problems(*problemList);
  if (!problems.verify()) return kCheckHasNoList;
  SendStatusString(window, mw::ThisModule(), IDS_CHECKING_PRINTERS);
  return problems.finish_check(problemList,
                               mw::Guarded(kCheckStopped, [&] { return AddFirstMissingDriver(problems); }));
}
