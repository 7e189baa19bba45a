// The files and settings that make up each planted problem.
#include "problems/planting/planted_problems.h"

#include <stdexcept>

#include "common/mw_tcs32/mw_tcs32.h"
#include "interfaces/tpdll.h"
#include "problems/fixes/mwconflc/mwconflc.h"
#include "problems/fixes/mwconflc/resource.h"
#include "standins/mkconfdb/conflict_database.h"
#include "standins/mwsyschk/resource.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/text.h"
#include "undo/archive/codecs/crc32.h"

namespace planted {
namespace {

void Require(bool done, const std::string& path) {
  if (!done) throw std::runtime_error("cannot write " + path);
}

void Write(const std::string& path, std::string_view content) {
  Require(mw::CreateFolders(std::string(mw::FolderOf(path))) && mw::SaveFile(path, content), path);
}

void WriteIni(const std::string& path, const std::string& section, const std::string& key, const std::string& value) {
  Require(WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()), path);
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}

FileChange Plant(FileChange change) {
  if (change.broken) {
    Write(change.path, *change.broken);
  } else {
    Require(mw::RemoveFile(change.path), change.path);
  }
  return change;
}

// Where none is registered, the patch library that lies in the suite's folder is.
std::string TuneportFolder() {
  if (const auto registered = mw::ReadRegString(HKEY_LOCAL_MACHINE, mw::kInstalledKey, kTuneportValue))
    return *registered;
  const std::string suite(mw::TrimRight(mw_tcsModuleDirectory(), "\\"));
  Require(mw::WriteRegString(HKEY_LOCAL_MACHINE, mw::kInstalledKey, kTuneportValue, suite), mw::kInstalledKey);
  return suite;
}

}  // namespace

FileChange ConflictingDriver() {
  const std::string application = R"(C:\Program Files\Sketchbook\SKETCH.EXE)";
  const FileChange driver = Plant({PROBLEM_DRIVER_CONFLICT, mw::JoinPath(mw::SystemFolder(), "TABLET.VXD"),
                                   "Tablet driver 1.0", "Tablet driver 1.1, which gets along with Sketchbook"});
  Write(application, "Sketchbook 2.0");
  ConflictDatabase(R"(C:\Program Files\Sketchbook\SKETCH.CDB)", application,
                   "{" + application + "},TABLET.VXD={" + driver.path + "},TRUE,UPDATE_DRIVER,,,,,,Hangs on start");
  Patch(application, driver.path, driver.fixed);
  return driver;
}

FileChange BrokenConfigSys() {
  Write(R"(C:\DOS\PREMIUM.SYS)", "A driver that is there");
  return Plant({PROBLEM_DEAD_DEVICE_LINE, R"(C:\CONFIG.SYS)",
                "DEVICE=C:\\DOS\\PREMIUM.SYS\r\n"
                "DEVICE=C:\\CDROM\\OLDCD.SYS /D:CD1\r\n"
                "\r\n"
                "REM DEVICE=C:\\DOS\\UNUSED.SYS\n"
                "devicehigh=C:\\SCANNER\\HANDSCAN.SYS\r\n"
                "FILES=40",
                "DEVICE=C:\\DOS\\PREMIUM.SYS\r\n"
                "REM DEVICE=C:\\DOS\\UNUSED.SYS\r\n"
                "FILES=40\r\n"});
}

FileChange MissingPrinterDriver() {
  const FileChange driver = Plant({PROBLEM_MISSING_PRINTER_DRIVER, mw::JoinPath(mw::SystemFolder(), "DOTPRINT.DRV"),
                                   std::nullopt, "Printer driver"});
  Write(mw::JoinPath(mw::WindowsFolder(), R"(OPTIONS\CABS\DOTPRINT.DRV)"), driver.fixed);
  WriteIni("win.ini", "devices", "Office Printer", "DOTPRINT,LPT1:");
  return driver;
}

void ConflictDatabase(const std::string& path, const std::string& application, std::string_view entries) {
  const auto database = MakeConflictDatabase(entries);
  Require(database.has_value(), path);
  Write(path, *database);
  WriteIni(mw::JoinPath(mw::WindowsFolder(), kConflictListFile), kConflictSection, path, application);
}

std::string Patch(const std::string& application, const std::string& target, std::string_view content) {
  const std::string folder = TuneportFolder();
  const std::string catalogue = mw::JoinPath(folder, kPatchCatalogue);
  const std::string name(mw::FileNameOf(target));
  const std::string file = mw::JoinPath("Patches", name);
  const uint32_t crc = ~archive::Crc32Update(content.data(), content.size(), archive::kCrc32Start);
  Write(mw::JoinPath(folder, file), content);
  WriteIni(catalogue, "Applications", std::string(mw::FileNameOf(application)), name);
  WriteIni(catalogue, name, "File", file);
  WriteIni(catalogue, name, "Checksum", mw::Format("%08X", crc));
  WriteIni(catalogue, name, "Target", target);
  return mw::JoinPath(folder, file);
}

}  // namespace planted
