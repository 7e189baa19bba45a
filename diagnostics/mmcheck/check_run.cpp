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

// The widths of the fields.
constexpr size_t kFileNameWidth = 31;
constexpr size_t kDriverNameWidth = 35;
constexpr size_t kNumberWidth = 19;
constexpr size_t kIniTextWidth = 79;
constexpr size_t kRegistryTextWidth = 227;

// The operations of an INI entry; any other is always reported.
enum Operation { kMustEqual = 0, kMustEqualToo = 1, kMustDiffer = 2 };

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
  const std::string finName = Fields(script_.Value("Check", key)).Next(kFileNameWidth);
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
    Fields fields(fin.Entry(IsWin32Version() ? "DrvList32" : "DrvList16", number));
    if (fields.Rest().empty()) break;
    const std::string place = fields.Next();
    if (place != "0" && place != "1") {
      ParserError("Syntax in field1 should be 0,1,2. Current value=", place);
      break;
    }
    const std::string folder = place == "0" ? SystemFolder() : WindowsFolder();
    if (!folder.empty()) CheckDriver(folder, fields);
  }
  results_.WriteTotal();
}

void CheckRun::CheckDriver(const std::string& folder, Fields& fields) {
  const std::string path = JoinPath(folder, fields.Next(kDriverNameWidth));
  const std::string size = fields.Next(kNumberWidth);
  const std::string date = fields.Next(kNumberWidth);
  const auto facts = FactsOf(path);
  if (!facts) return results_.DriverMissing(path);

  // A date says "this or later", and a later file may well have another size.
  const bool good = date.empty() ? facts->HasSize(size) : facts->written >= ParseDate(date);
  if (!good) results_.DriverInvalid(path);
}

void CheckRun::CheckIniEntries(const ScriptFile& fin) {
  const int total = fin.Total("INIfile32");
  if (total <= 0) return;
  int operation = kMustEqual;  // an entry that names none has that of the entry before
  for (int number = 1; number <= total; ++number) {
    Fields fields(fin.Entry("INIfile32", number));
    if (fields.Rest().empty()) break;
    if (const std::string flag = fields.Next(); flag != "0") {
      ParserError("Syntax in [INIfile] field1 should be 0,1. Current value=", flag);
      break;
    }
    if (const std::string named(TrimLeft(fields.Next(), " ")); !named.empty()) operation = named.front() - '0';
    CheckIniEntry(operation, fields);
  }
  results_.WriteTotal();
}

void CheckRun::CheckIniEntry(int operation, Fields& fields) {
  const std::string path = JoinPath(WindowsFolder(), fields.Next(kFileNameWidth));
  const std::string section = fields.Next(kIniTextWidth);
  const std::string key = fields.Next(kIniTextWidth);
  std::string value = ExpandPathVariable(fields.Next(kIniTextWidth), kIniTextWidth);

  const bool equal = EqualNoCase(ScriptFile(path).Value(section, key), value);
  if (equal ? operation == kMustEqual || operation == kMustEqualToo : operation == kMustDiffer) return;

  const std::string extra(TrimLeft(fields.Rest(), " "));
  if (operation == kMustDiffer && extra.size() > 1) value += "," + Fields(extra).Next(kIniTextWidth);
  results_.IniEntryFailed(
      Format("\"%s\" [%d,%s,%s,%s]", path.c_str(), operation, section.c_str(), key.c_str(), value.c_str()));
}

void CheckRun::CheckDisplayRegistry(const ScriptFile& fin) {
  const int total = fin.Total("Reg32");
  if (total <= 0) return;
  for (int number = 1; number <= total; ++number) {
    Fields fields(fin.Entry("Reg32", number));
    if (fields.Rest().empty()) break;
    if (fields.Next() != "HKR") continue;
    const std::string subkey = fields.Next(kRegistryTextWidth);
    const std::string name = fields.Next(kRegistryTextWidth);
    fields.Next();
    const std::string expected = fields.Rest().substr(0, kRegistryTextWidth);

    const bool known = EqualNoCase(subkey, "DEFAULT") && std::ranges::count(kDisplayValues, ToLower(name)) > 0;
    if (!EqualNoCase(known ? ReadDisplayDriverValue(name) : "", expected)) {
      results_.RegistryValueDiffers(expected, package_.driverTextId);
    }
  }
  results_.WriteTotal();
}

}  // namespace mw::mmcheck
