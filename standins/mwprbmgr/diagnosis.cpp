// Deciding which fix runs on what, running it, and entering what it changed in the log.
#include "standins/mwprbmgr/diagnosis.h"

#include <algorithm>
#include <utility>

#include "interfaces/mwprbmgr.h"
#include "interfaces/mwputl32.h"
#include "problems/model/problem_dll.h"
#include "standins/file_image.h"
#include "standins/mwprbmgr/activity.h"
#include "standins/mwprbmgr/file_transaction.h"
#include "standins/mwprbmgr/libraries.h"
#include "standins/mwprbmgr/storage.h"
#include "support/handle.h"
#include "support/system.h"
#include "support/text.h"

namespace {

constexpr char kUnfinishedRemark[] = " (The fix was not completed.)";

// The ignore id of a system check: its prefix and three parts, joined by dots, with the dots of missing parts.
std::string SystemCheckId(const char* part1, const char* part2, const char* part3) {
  std::string id = "6.5.2.1.3.WSMChk";
  for (const char* part : {part1, part2, part3}) id.append(".").append(part ? part : "");
  return id;
}

// That of a detail item is the problem's, a dot and the item's text, cut to 255 characters.
std::string DetailId(const std::string& problemId, const char* text) {
  constexpr size_t kLongestId = 255;
  return (problemId + "." + text).substr(0, kLongestId);
}

bool IsLevel(int level) { return level == kLevelPotential || level == kLevelTip || level == kLevelCritical; }

// Tells the entries of a problem what to work on, for as long as it lives. It puts the earlier scope back, because a
// list that is painted while a fix pumps messages asks for the conditions of other items.
class FixScope {
 public:
  FixScope(ProblemElem& problem, const StringElem* item)
      : problem_(problem),
        scope_(std::exchange(problem.fixScope, item ? kItemFix : kGroupFix)),
        causer_(std::exchange(problem.causer, NewOwnedString(item ? item->GetText() : problem.causer))) {}
  FixScope(const FixScope&) = delete;
  FixScope& operator=(const FixScope&) = delete;
  ~FixScope() {
    FreeOwnedString(problem_.causer);
    problem_.causer = causer_;
    problem_.fixScope = scope_;
  }

 private:
  ProblemElem& problem_;
  int scope_;
  char* causer_;
};

std::unique_ptr<FixJournal> TakeJournal(ProblemElem& problem) {
  return std::unique_ptr<FixJournal>(std::exchange(problem.fixJournal, nullptr));
}

// An operation without a path makes its step irreversible.
void ForgetPath(std::vector<FixRecord>& records, const std::string& path) {
  for (FixRecord& record : records) {
    if (record.path == path) record.path.clear();
  }
}

// Operations on a file that is as it was never reached the disk, and are left out.
FixStep StepOf(std::unique_ptr<FixJournal> journal) {
  FixStep step;
  if (!journal) return step;
  step.records = std::move(journal->records);
  for (FileBeforeFix& file : journal->files) {
    std::optional<FileImage> after = ReadFileImage(file.path);
    // A file that cannot be read must not pass for a deleted one, or a redo would delete it.
    if (!after) ForgetPath(step.records, file.path);
    if (after == file.image) {
      std::erase_if(step.records, [&](const FixRecord& record) { return record.path == file.path; });
    } else {
      step.changes.push_back({file.path, std::move(file.image), std::move(after).value_or(FileImage{})});
    }
  }
  return step;
}

bool TakeBack(FixStep step) {
  FileTransaction transaction;
  return step.IsReversible() && transaction.Plan(step, Direction::Undo) && transaction.Commit();
}

}  // namespace

std::optional<ProblemDescription> DescribeProblem(const ProblemElem& problem, HMODULE library) {
  std::optional<ProblemDescription> description = ParseDescription(DescriptionBytes(library, problem.problemId));
  if (!description) return std::nullopt;

  std::vector<std::string> values;
  for (int i = 0; i < problem.parameterCount; ++i) values.emplace_back(mw::TextOf(problem.parameters[i]));
  description->title = FillPlaceholders(description->title, values);
  for (CauseDescription& cause : description->causes) cause.text = FillPlaceholders(cause.text, values);
  for (SolutionDescription& solution : description->solutions) solution.text = FillPlaceholders(solution.text, values);
  return description;
}

std::string IgnoreIdOf(const ProblemElem& problem, const StringElem* item) {
  if (item && item->ignoreId && *item->ignoreId) return item->ignoreId;
  if (item) return DetailId(IgnoreIdOf(problem, nullptr), item->GetText());
  if (problem.ignoreId && *problem.ignoreId) return problem.ignoreId;
  return SystemCheckId(std::to_string(problem.problemId).c_str(), problem.causer, nullptr);
}

Diagnosis::Diagnosis(std::unique_ptr<ProblemElem> problem, ProblemDescription description, int level, FixLog& log,
                     IgnoreList& ignoreList)
    : problem_(std::move(problem)),
      description_(std::move(description)),
      items_(ElementsOf<StringElem>(problem_->GetSubProblems())),
      level_(IsLevel(level) ? level : kLevelCritical),
      log_(log),
      ignoreList_(ignoreList) {
  if (IsLevel(problem_->severity)) level_ = problem_->severity;
  // Settled now, since an id that is made of the causer must not change with the scope of a fix.
  ReplaceOwnedString(problem_->ignoreId, IgnoreIdOf(*problem_, nullptr).c_str());
}

bool Diagnosis::IsFixed(const StringElem* item) {
  if (item) return item->fixed == 1;
  if (items_.empty()) return problem_->fixResult == 1;
  const auto isFixed = [](const StringElem* each) { return each->fixed == 1; };
  const auto isSettled = [&](const StringElem* each) { return isFixed(each) || IsIgnored(each); };
  return std::ranges::any_of(items_, isFixed) && std::ranges::all_of(items_, isSettled);
}

bool Diagnosis::IsIgnored(const StringElem* item) {
  return ignoreList_.Contains(IgnoreIdOf(*problem_, item).c_str()) || (item && IsIgnored(nullptr));
}

bool Diagnosis::SetIgnored(const StringElem* item, bool ignored) {
  const std::string id = IgnoreIdOf(*problem_, item);
  if (!ignored) return ignoreList_.RemoveId(id);
  return ignoreList_.Add(id.c_str(), item ? item->GetText() : description_.title.c_str());
}

bool Diagnosis::ConditionsHold(const CauseDescription& cause, const StringElem* item) {
  const FixScope scope(*problem_, item);
  return std::ranges::all_of(cause.conditions,
                             [&](const EntryName& condition) { return CallFixEntry(condition, nullptr, *problem_); });
}

bool Diagnosis::Applies(const SolutionDescription& solution, const StringElem* item, bool automatic) {
  if (solution.kind == FixKind::Advice || (automatic && solution.kind != FixKind::Automatic)) return false;
  return ConditionsHold(*std::ranges::find(description_.causes, solution.causeNumber, &CauseDescription::number), item);
}

std::vector<const SolutionDescription*> Diagnosis::SolutionsFor(const StringElem* item, const FixRequest& request) {
  std::vector<const SolutionDescription*> solutions;
  for (const SolutionDescription& solution : description_.solutions) {
    const bool wanted = !request.solution || request.solution == &solution;
    if (wanted && Applies(solution, item, request.automatic)) solutions.push_back(&solution);
  }
  return solutions;
}

bool Diagnosis::IsFixable(const StringElem* item, bool automatic) {
  const auto hasSolution = [&](const StringElem* each) {
    return !SolutionsFor(each, {.automatic = automatic}).empty();
  };
  return hasSolution(item) || (!item && std::ranges::any_of(items_, hasSolution));
}

std::vector<StringElem*> Diagnosis::OpenItems() const {
  std::vector<StringElem*> open = items_;
  std::erase_if(open, [](const StringElem* item) { return item->fixed == 1; });
  return open;
}

bool Diagnosis::Fix(StringElem* item, FixRequest& request) {
  if (IsFixed(item)) return true;
  // While the fix pumps messages, the problem may be released.
  const std::shared_ptr<Diagnosis> keepAlive = shared_from_this();
  const Activity activity;
  if (!activity || IsIgnored(item)) return false;
  return item ? TrySolutions(item, request) : FixWhole(request);
}

// A group fix would also take the items that the user wants left alone.
bool Diagnosis::FixWhole(FixRequest& request) {
  const std::vector<StringElem*> open = OpenItems();
  const bool anyIgnored = std::ranges::any_of(open, [&](const StringElem* item) { return IsIgnored(item); });
  if (!anyIgnored && !SolutionsFor(nullptr, request).empty()) return TrySolutions(nullptr, request);

  for (StringElem* item : open) {
    if (!IsFixed(item) && !IsIgnored(item)) TrySolutions(item, request);
  }
  return IsFixed(nullptr);
}

bool Diagnosis::TrySolutions(StringElem* item, FixRequest& request) {
  return std::ranges::any_of(SolutionsFor(item, request), [&](const SolutionDescription* solution) {
    return RunSolution(*solution, item, request);
  });
}

bool Diagnosis::RunSolution(const SolutionDescription& solution, StringElem* item, FixRequest& request) {
  // Once this fix is over, its entry holds what it did, or the fix leaves none; also when something throws meanwhile.
  const mw::ScopeExit settled([this] {
    provisional_ = nullptr;
    unlogged_ = false;
  });
  std::vector<StringElem*> mended = OpenItems();
  const bool fixed = CallFix(solution.fix, item, request);
  FixStep step = StepOf(TakeJournal(*problem_));

  // A group fix that fails may still have marked some items as fixed.
  if (item) item->fixed = fixed;
  const bool whole = fixed && !item;
  if (!whole) std::erase_if(mended, [](const StringElem* each) { return each->fixed != 1; });
  Mark(mended, whole, true);
  if (!fixed && step.records.empty()) {
    if (provisional_) log_.ReplaceLast(*provisional_, description_.title, nullptr);
    return false;
  }

  StepObserver observer = [diagnosis = weak_from_this(), mended, whole](bool inPlace) {
    if (const auto alive = diagnosis.lock()) alive->Mark(mended, whole, inPlace);
  };
  // A change that the log could not hold, or not before it was made, could never be undone, so it does not stay.
  const bool logged = !unlogged_ && Log(step, item, fixed, observer);
  if (!logged && TakeBack(step)) {
    if (provisional_) log_.ReplaceLast(*provisional_, description_.title, nullptr);
    Mark(mended, whole, false);
    return false;
  }
  // One that cannot be taken back is kept on record as well as may be.
  if (!logged) Log(step, item, fixed, std::move(observer));
  request.restartNeeded = request.restartNeeded || (fixed && problem_->restartNeeded == 1);
  return fixed;
}

bool Diagnosis::CallFix(const EntryName& fix, const StringElem* item, const FixRequest& request) {
  const FixScope scope(*problem_, item);
  TakeJournal(*problem_);
  // Each file is entered in the log before the fix may change it, so that a kill at any moment leaves it undoable.
  problem_->fixJournal = new FixJournal;
  problem_->fixJournal->fileAdded = [this, item](const FixJournal& journal) {
    const bool logged = mw::Guarded(false, [&] { return LogBeforeChange(journal, item); });
    unlogged_ = unlogged_ || !logged;
    return logged;
  };
  problem_->automaticFix = request.automatic;
  problem_->restartNeeded = 0;
  SetProblemBeingFixed(problem_.get());
  const mw::ScopeExit done([] { SetProblemBeingFixed(nullptr); });
  return CallFixEntry(fix, request.owner, *problem_);
}

// The files as they are before the fix, and the operations so far; what the files hold after it is not known yet.
bool Diagnosis::LogBeforeChange(const FixJournal& journal, const StringElem* item) {
  FixStep step;
  step.records = journal.records;
  for (const FileBeforeFix& file : journal.files) step.changes.push_back({file.path, file.image, {}, false});
  LogEntry* entry = Log(std::move(step), item, false, nullptr);
  if (entry) provisional_ = entry;
  return entry != nullptr;
}

LogEntry* Diagnosis::Log(FixStep step, const StringElem* item, bool fixed, StepObserver observer) {
  LoggedFix fix = {problem_->problemId, description_.title, CurrentTime(), item != nullptr};
  if (item) step.detailText = item->GetText();
  if (!fixed) (item ? step.detailText : fix.text) += kUnfinishedRemark;

  LogEntry* entry = provisional_;
  if (entry) {
    if (!log_.ReplaceLast(*entry, fix.text, &step)) return nullptr;
  } else {
    fix.steps.push_back(std::move(step));
    entry = log_.Add(fix, item ? itemFixes_ : nullptr);
    if (!entry) return nullptr;
  }
  if (observer) entry->ObserveLastStep(std::move(observer));
  if (item) itemFixes_ = entry;
  return entry;
}

void Diagnosis::Mark(const std::vector<StringElem*>& items, bool wholeProblem, bool fixed) {
  for (StringElem* item : items) item->fixed = fixed;
  problem_->fixResult = wholeProblem && fixed;
}
