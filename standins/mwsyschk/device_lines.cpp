// Finds and removes the DEVICE lines of CONFIG.SYS whose driver is missing.
#include <algorithm>
#include <memory>

#include "interfaces/mwutil32.h"
#include "problems/fixes/mwgenc32/mwgenc32.h"
#include "problems/model/mwmprb32/mwmprb32.h"
#include "standins/mwsyschk/mwsyschk.h"
#include "standins/mwsyschk/resource.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace {

constexpr char kBootRoot[] = "C:\\";
constexpr char kConfigPath[] = "C:\\CONFIG.SYS";

struct DeadLine {
  std::string text;
  std::string detail;
};

// The full path of the driver that a DEVICE or DEVICEHIGH line loads; empty for any other line.
std::string DriverOf(std::string_view line) {
  line = mw::Trim(line);
  const std::string_view command = line.substr(0, line.find_first_of(" \t=?/"));
  const size_t equals = line.find('=');
  if (equals == line.npos || !(mw::EqualNoCase(command, "DEVICE") || mw::EqualNoCase(command, "DEVICEHIGH"))) return "";

  const std::string_view value = mw::TrimLeft(line.substr(equals + 1));
  const std::string_view path = value.substr(0, value.find_first_of(" \t/,;"));
  // What only DOS can make sense of is left alone.
  if (path.empty() || path.find_first_of("%\"") != path.npos) return "";
  return path.find(':') == path.npos ? mw::JoinPath(kBootRoot, mw::TrimLeft(path, "\\")) : std::string(path);
}

// A floppy or a network drive may well hold the file when the machine starts.
bool IsSurelyMissing(const std::string& path) {
  const std::string root(mw::RootOf(path));
  return !root.empty() && GetDriveTypeA(root.c_str()) == DRIVE_FIXED && !mw::AttributesOf(path) &&
         mw::LastErrorIsNotFound();
}

std::vector<DeadLine> DeadLinesOf(const AsciiFile& config) {
  MW_List* devices = config.get_all_devices();
  const mw::ScopeExit release([&] { AsciiFileFreeList(devices); });
  std::vector<DeadLine> dead;
  for (const AsciiLine* line : ElementsOf<AsciiLine>(devices)) {
    // CONFIG.SYS is written in the code page of DOS.
    std::string driver = DriverOf(line->get());
    OemToCharBuffA(driver.data(), driver.data(), driver.size());
    if (IsSurelyMissing(driver)) {
      dead.push_back({line->get(), mw::Format(mw::LoadText(IDS_DEAD_DEVICE_LINE).c_str(), driver.c_str())});
    }
  }
  return dead;
}

// Null when the file is there but cannot be read.
std::unique_ptr<AsciiFile> OpenConfig() {
  char* text = ReadWholeTextFile(kConfigPath);
  const mw::ScopeExit release([&] { FreeWholeTextFile(text); });
  return text || !mw::PathExists(kConfigPath) ? std::make_unique<AsciiFile>(kConfigPath, text, true) : nullptr;
}

std::vector<StringElem*> DetailsToFix(const ProblemElem& problem) {
  auto details = ElementsOf<StringElem>(problem.subProblems);
  std::erase_if(details, [&](StringElem* detail) {
    return problem.fixScope == kGroupFix ? detail->fixed != 0 : detail->compare(problem.causer) != 0;
  });
  return details;
}

// The editor removes the first line that contains the text, which could be a sound line with a longer name.
bool RemoveExactly(AsciiFile& config, const std::string& line) {
  const mw::Malloced<char> first(config.get_matching_line(line.c_str(), false));
  return first && first.get() == line && config.remove(line.c_str(), false, false);
}

bool RemoveLines(ProblemElem& problem, const std::vector<StringElem*>& details) {
  const auto config = OpenConfig();
  if (!config) return false;
  config->SetProblemElem(&problem);
  for (const DeadLine& line : DeadLinesOf(*config)) {
    const auto names = [&](const StringElem* detail) { return line.detail == detail->GetText(); };
    if (std::ranges::any_of(details, names) && !RemoveExactly(*config, line.text)) return false;
  }
  const bool edited = config->get_log_messages() != nullptr;
  if (!edited) return true;
  // Without its record the change could not be undone.
  if (!problem.fixJournal) return false;
  return config->howbig() > 0 ? config->save(nullptr) : config->flush();
}

}  // namespace

int WINAPI CheckDeviceLines(HWND window, HGLOBAL* problemList, DWORD) {
  ProblemSet problems(*problemList);
  if (!problems.verify()) return kCheckHasNoList;
  SendStatusString(window, mw::ThisModule(), IDS_CHECKING_DEVICES);
  return problems.finish_check(problemList, mw::Guarded(kCheckStopped, [&] {
                                 const auto config = OpenConfig();
                                 if (!config) return kCheckStopped;
                                 problems.set_category(InText("System Startup Files"));
                                 problems.set_lma(InText("Startup Files Check"), InText("CONFIG.SYS"),
                                                  InText("Devices"));
                                 for (const DeadLine& line : DeadLinesOf(*config)) {
                                   char* detail = InText(line.detail.c_str());
                                   if (!problems.skip_problem(PROBLEM_DEAD_DEVICE_LINE, detail) &&
                                       !problems.find_detail_item(PROBLEM_DEAD_DEVICE_LINE, detail)) {
                                     problems.add_prob_and_detail(PROBLEM_DEAD_DEVICE_LINE, detail, nullptr);
                                   }
                                 }
                                 return kCheckRan;
                               }));
}

int WINAPI RemoveDeadDeviceLines(HWND, DWORD, DWORD, DWORD, ProblemElem* problem) {
  if (!problem) return 0;
  problem->fixResult = mw::Guarded(false, [&] {
    const auto details = DetailsToFix(*problem);
    if ((details.empty() && problem->fixScope != kGroupFix) || !RemoveLines(*problem, details)) return false;
    for (StringElem* detail : details) detail->fixed = 1;
    return true;
  });
  return problem->fixResult;
}
