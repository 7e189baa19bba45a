#include "diagnostics/mmcheck/check_run.h"

#include <algorithm>

#include "diagnostics/mmcheck/comparisons.h"
#include "diagnostics/mmcheck/support_files.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"

namespace mw::mmcheck {
namespace {

constexpr char kTraceSection[] = "Mpeg,Qtw";
constexpr char kDisplayClassKey[] = R"(System\CurrentControlSet\Services\Class\Display)";
constexpr std::string_view kDisplayValues[] = {"drv", "minivdd", "cardvdd"};

bool IsWin32Version() {
  const DWORD version = GetVersion();
  return LOBYTE(version) * 100 + HIBYTE(version) >= 395;
}

// Of the display adapter that was installed last.
std::string ReadDisplayDriverValue(const std::string& name) {
  const auto displays = RegKey::Open(HKEY_LOCAL_MACHINE, kDisplayClassKey);
  const auto adapters = displays ? displays->SubKeys() : std::vector<std::string>();
  return adapters.empty() ? "" : ReadRegString(displays->Get(), adapters.back() + "\\DEFAULT", name).value_or("");
}

}  // namespace

CheckRun::CheckRun(const Package& package)
    : errorMode_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX)),
      package_(package),
      script_(SupportFile(package.script)),
      trace_(SupportFile(kTraceFile)),
      results_(package.resultSection) {
  trace_.DeleteSection(kTraceSection);
  trace_.DeleteSection(package.parserErrorSection);
}

CheckRun::~CheckRun() { SetErrorMode(errorMode_); }

void CheckRun::Trace(const std::string& event, const char* outcome) const {
  trace_.Write(kTraceSection, event, outcome);
}

void CheckRun::TraceKey(const std::string& key) const {
  if (script_.Value("Check", key).empty()) return;
  Trace(Format("%s file `Check' Section: %s", package_.script, key.c_str()), "(found)");
}

void CheckRun::ParserError(const char* message, const std::string& value) const {
  trace_.Write(package_.parserErrorSection, Format("%s %s", message, value.c_str()), "error");
}

DWORD CheckRun::Check(const std::string& key) {
  const std::string finName = FinNameOf(script_.Value("Check", key));
  if (finName.empty()) return 0;
  const ScriptFile fin = SupportFile("fin\\" + finName);
  CheckDriverList(fin);
  if (!script_.Value("Title", "Class").empty()) CheckIniEntries(fin);
  if (IsWin32Version()) CheckDisplayRegistry(fin);
  return results_.Flags();
}

void CheckRun::CheckDriverList(const ScriptFile& fin) {
  const int total = fin.Total("DrvList32");
  if (total <= 0) return;
  for (int number = 1; number <= total && !GetPropA(GetDesktopWindow(), kAbortCheckProperty); ++number) {
    const std::string entry = fin.Entry(IsWin32Version() ? "DrvList32" : "DrvList16", number);
    if (entry.empty()) break;
    const DriverEntry driver = ParseDriverEntry(entry);
    if (driver.place != "0" && driver.place != "1") {
      ParserError("Syntax in field1 should be 0,1,2. Current value=", driver.place);
      break;
    }
    const std::string folder = driver.place == "0" ? SystemFolder() : WindowsFolder();
    if (!folder.empty()) CheckDriver(folder, driver);
  }
  results_.WriteTotal();
}

void CheckRun::CheckDriver(const std::string& folder, const DriverEntry& driver) {
  const std::string path = JoinPath(folder, driver.name);
  const auto facts = FactsOf(path);
  if (!facts) return results_.DriverMissing(path);

  // A date says "this or later", and a later file may well have another size.
  const bool good = driver.date.empty() ? facts->HasSize(driver.size) : facts->written >= ParseDate(driver.date);
  if (!good) results_.DriverInvalid(path);
}

void CheckRun::CheckIniEntries(const ScriptFile& fin) {
  const int total = fin.Total("INIfile32");
  if (total <= 0) return;
  int operation = IniEntry::kMustEqual;  // an entry that names none has that of the entry before
  for (int number = 1; number <= total; ++number) {
    const std::string text = fin.Entry("INIfile32", number);
    if (text.empty()) break;
    const IniEntry entry = ParseIniEntry(text);
    if (entry.flag != "0") {
      ParserError("Syntax in [INIfile] field1 should be 0,1. Current value=", entry.flag);
      break;
    }
    operation = entry.operation.value_or(operation);
    CheckIniEntry(operation, entry);
  }
  results_.WriteTotal();
}

void CheckRun::CheckIniEntry(int operation, const IniEntry& entry) {
  const std::string path = JoinPath(WindowsFolder(), entry.file);
  std::string value = ExpandPathVariable(entry.value, kIniTextWidth);

  const bool equal = EqualNoCase(ScriptFile(path).Value(entry.section, entry.key), value);
  if (equal ? operation == IniEntry::kMustEqual || operation == IniEntry::kMustEqualToo
            : operation == IniEntry::kMustDiffer) {
    return;
  }

  if (operation == IniEntry::kMustDiffer && entry.extra) value += "," + *entry.extra;
  results_.IniEntryFailed(
      Format("\"%s\" [%d,%s,%s,%s]", path.c_str(), operation, entry.section.c_str(), entry.key.c_str(), value.c_str()));
}

void CheckRun::CheckDisplayRegistry(const ScriptFile& fin) {
  const int total = fin.Total("Reg32");
  if (total <= 0) return;
  for (int number = 1; number <= total; ++number) {
    const std::string text = fin.Entry("Reg32", number);
    if (text.empty()) break;
    const RegistryEntry entry = ParseRegistryEntry(text);
    if (entry.root != "HKR") continue;

    const bool known =
        EqualNoCase(entry.subkey, "DEFAULT") && std::ranges::count(kDisplayValues, ToLower(entry.name)) > 0;
    if (!EqualNoCase(known ? ReadDisplayDriverValue(entry.name) : "", entry.expected)) {
      results_.RegistryValueDiffers(entry.expected, package_.driverTextId);
    }
  }
  results_.WriteTotal();
}

}  // namespace mw::mmcheck
