// The check and the fixes of the sample problems.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "problems/model/mwmprb32/mwmprb32.h"
#include "standins/mwprbmgr/samples/sample_files.h"
#include "standins/mwprbmgr/samples/sample_ids.h"
#include "support/file.h"
#include "support/path.h"
#include "support/text.h"
#include "support/window.h"

namespace {

constexpr std::string_view kBroken = "BROKEN ";
constexpr char kCheckKey[] = "Samples";

void WaitWhileHeld() {
  if (!mw::PathExists(kSampleHold)) return;
  mw::File::Create(kSampleHolding);
  while (mw::PathExists(kSampleHold) && mw::PumpMessages()) Sleep(10);
  mw::RemoveFile(kSampleHolding);
}

void EndIfKilledAt(std::string_view moment, int change) {
  if (mw::ReadWholeFile(kSampleKill) == mw::Format("%s %d", std::string(moment).c_str(), change)) {
    TerminateProcess(GetCurrentProcess(), kSampleKilled);
  }
}

// Writes or deletes the file that the fix has logged.
bool Change(const char* path, const std::optional<std::string>& content) {
  static int changes = 0;
  const int change = ++changes;
  EndIfKilledAt("logged", change);
  const bool changed = content ? mw::SaveFile(path, *content) : mw::RemoveFile(path);
  if (changed) EndIfKilledAt("written", change);
  return changed;
}

std::vector<std::string> LinesOf(const char* path) {
  const std::string content = mw::ReadWholeFile(path).value_or("");
  std::vector<std::string> lines;
  for (const std::string_view line : mw::SplitLines(content)) {
    if (!line.empty()) lines.emplace_back(line);
  }
  return lines;
}

void CheckConfig(ProblemSet& problems) {
  problems.set_lma(InText(kCheckKey), InText("lines"), nullptr);
  MwDetailList parameters;
  parameters.add(InText(kSampleConfig));
  for (const std::string& line : LinesOf(kSampleConfig)) {
    if (!line.starts_with(kBroken) || problems.skip_problem(SAMPLE_BROKEN_LINES, InText(line.c_str()))) continue;
    problems.add_prob_and_detail(SAMPLE_BROKEN_LINES, InText(line.c_str()), &parameters);
  }
}

void CheckMarker(ProblemSet& problems, const char* path, int problemId, int level) {
  problems.set_lma(InText(kCheckKey), InText(path), nullptr);
  ProblemElem* problem = mw::PathExists(path) ? problems.add_problem(problemId, nullptr) : nullptr;
  if (problem) problem->severity = level;
}

// Unlike a real check it repeats one problem id, so that a test can have as many problems as it likes.
void CheckWantedFiles(ProblemSet& problems, MW_List& list) {
  for (const std::string& name : LinesOf(kSampleWantedList)) {
    const std::string path = mw::JoinPath(kSampleFolder, name);
    const char* ignoreId = problems.get_lma(InText(kCheckKey), InText("missing"), InText(name.c_str()));
    if (mw::PathExists(path)) continue;
    auto* problem = new ProblemElem(&list, SAMPLE_MISSING_FILE, nullptr);
    problem->severity = kLevelPotential;
    problem->AddParameter(path.c_str());
    SetStringSlot(&problem->ignoreId, ignoreId);
    SetStringSlot(&problem->title, "Missing file.");
  }
}

// `edit` gets each broken line that is to be fixed and the line before it, logs its change, and returns the new line.
template <class Edit>
int RewriteConfig(ProblemElem& problem, Edit edit) {
  WaitWhileHeld();
  std::string content;
  std::string previous;
  for (std::string line : LinesOf(kSampleConfig)) {
    if (line.starts_with(kBroken) && (problem.fixScope == kGroupFix || line == problem.causer)) {
      line = edit(line, previous);
    }
    if (line.empty()) continue;
    content += line + "\r\n";
    previous = line;
  }
  return Change(kSampleConfig, content);
}

}  // namespace

extern "C" {

int WINAPI CheckSamples(HWND statusWindow, HGLOBAL* problemList, DWORD) {
  // Locked first, so that an empty slot gets the block in which the set works too.
  MW_List* list = LockProblemList(problemList);
  if (!list) return kCheckHasNoList;
  ProblemSet problems(*problemList);
  SendStatusString(statusWindow, mw::ThisModule(), IDS_SAMPLE_STATUS);
  WaitWhileHeld();
  CheckConfig(problems);
  CheckWantedFiles(problems, *list);
  GlobalUnlock(*problemList);
  CheckMarker(problems, kSampleJunk, SAMPLE_JUNK_FILE, kLevelTip);
  CheckMarker(problems, kSampleStubborn, SAMPLE_STUBBORN, kLevelUnset);
  CheckMarker(problems, kSampleAdvice, SAMPLE_ADVICE_ONLY, kLevelPotential);
  SendStatusText(statusWindow, "The samples were checked");
  return problems.finish_check(problemList, kCheckRan);
}

int WINAPI MendLines(HWND, DWORD, DWORD, DWORD, ProblemElem* problem) {
  return RewriteConfig(*problem, [&](const std::string& line, const std::string&) {
    const std::string mended = "MENDED " + line.substr(kBroken.size());
    problem->LogFixOperation(kOpLineReplaced, 1, line.c_str(), mended.c_str(), kSampleConfig, nullptr);
    return mended;
  });
}

int WINAPI RemoveLines(HWND, DWORD, DWORD, DWORD, ProblemElem* problem) {
  return RewriteConfig(*problem, [&](const std::string& line, const std::string& previous) {
    problem->LogFixOperation(kOpLineRemovedAfter, 1, line.c_str(), previous.c_str(), kSampleConfig, nullptr);
    return std::string();
  });
}

int WINAPI CreateMissingFile(HWND, DWORD, DWORD, DWORD, ProblemElem* problem) {
  WaitWhileHeld();
  const char* path = problem->parameters[0];
  problem->restartNeeded = 1;
  return problem->LogFixOperation(kOpFileChanged, 1, path, nullptr) && Change(path, "needed");
}

int WINAPI DeleteJunkFile(HWND, DWORD, DWORD, DWORD, ProblemElem* problem) {
  WaitWhileHeld();
  return problem->LogFixOperation(kOpFileChanged, 1, kSampleJunk, nullptr) && Change(kSampleJunk, std::nullopt);
}

int WINAPI FailToFix(HWND, DWORD, DWORD, DWORD, ProblemElem*) {
  WaitWhileHeld();
  return 0;
}

int WINAPI IsItemFix(HWND, DWORD, DWORD, DWORD, ProblemElem* problem) { return problem->fixScope == kItemFix; }

}  // extern "C"
