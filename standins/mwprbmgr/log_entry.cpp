// Showing, undoing and redoing one entry of the fix log.
#include "standins/mwprbmgr/log_entry.h"

#include <algorithm>
#include <vector>

#include "standins/mwprbmgr/activity.h"
#include "standins/mwprbmgr/file_transaction.h"
#include "standins/mwprbmgr/storage.h"
#include "support/file.h"
#include "support/system.h"

namespace {

// The steps that the direction applies to, in the order in which to take them.
std::vector<FixStep*> StepsToCarry(LoggedFix& fix, Direction direction, std::optional<size_t> onlyStep) {
  std::vector<FixStep*> steps;
  for (size_t i = 0; i < fix.steps.size(); ++i) {
    const bool due = fix.steps[i].undone == (direction == Direction::Redo);
    if (due && onlyStep.value_or(i) == i) steps.push_back(&fix.steps[i]);
  }
  if (direction == Direction::Undo) std::ranges::reverse(steps);
  return steps;
}

}  // namespace

std::optional<LoggedFix> LoadLoggedFix(const std::string& path) {
  const std::optional<std::string> bytes = mw::ReadWholeFile(path);
  return bytes ? DecodeLoggedFix(*bytes) : std::nullopt;
}

LogStep::LogStep(LogEntry& entry, size_t index, const FixStep& step)
    : entry_(entry), index_(index), reversible_(false), undone_(step.undone) {
  Reset(step);
}

void LogStep::Reset(const FixStep& step) {
  text_ = step.detailText;
  reversible_ = step.IsReversible();
  operationList_->RemoveAll();
  operations_.clear();
  for (const FixRecord& record : step.records) {
    operationList_.Append<MwFixOperation>(&operations_.emplace_back(DescribeOperation(record)));
  }
}

bool LogStep::Shows(const FixStep& step) const {
  return text_ == step.detailText && reversible_ == step.IsReversible() && operations_.size() == step.records.size();
}

int LogStep::Undo(HWND) { return entry_.Carry(Direction::Undo, index_); }

int LogStep::Redo(HWND) { return entry_.Carry(Direction::Redo, index_); }

void LogStep::SetUndone(bool undone) {
  if (std::exchange(undone_, undone) != undone && observer_) observer_(!undone);
}

LogEntry::LogEntry(std::string path, const LoggedFix& fix)
    : path_(std::move(path)),
      fixTime_(fix.time),
      problemId_(fix.problemId),
      text_(fix.text),
      date_(DateText(fix.time)),
      time_(TimeText(fix.time)),
      byDetail_(fix.byDetail) {
  Update(fix);
}

// One step that cannot be reversed keeps the whole entry from being rolled back.
int LogEntry::CanUndo() {
  return std::ranges::any_of(steps_, &LogStep::CanUndo) &&
         std::ranges::all_of(steps_, [](LogStep& step) { return step.CanUndo() || step.CanRedo(); });
}

int LogEntry::CanRedo() { return std::ranges::any_of(steps_, &LogStep::CanRedo); }

int LogEntry::GetOperations(MwItemList** operations) {
  return byDetail_ ? HandOut(operations, noOperations_.Get()) : steps_.front().GetOperations(operations);
}

std::optional<LoggedFix> LogEntry::Load() const {
  std::optional<LoggedFix> fix = LoadLoggedFix(path_);
  if (fix && fix->time != fixTime_) fix.reset();
  return fix;
}

void LogEntry::Update(const LoggedFix& fix) {
  if (text_ != fix.text) text_ = fix.text;
  for (size_t i = 0; i < fix.steps.size(); ++i) {
    if (i == steps_.size()) {
      LogStep& added = steps_.emplace_back(*this, i, fix.steps[i]);
      if (byDetail_) detailList_.Append<MwLogDetail>(&added);
    } else if (!steps_[i].Shows(fix.steps[i])) {
      // Another process has finished the fix whose step it stored first.
      steps_[i].Reset(fix.steps[i]);
    }
    steps_[i].SetUndone(fix.steps[i].undone);
  }
}

bool LogEntry::Extend(const FixStep& step) {
  std::optional<LoggedFix> fix = Load();
  if (!fix || std::ranges::any_of(fix->steps, &FixStep::undone)) return false;
  fix->steps.push_back(step);
  if (!SaveStoredFile(path_, EncodeLoggedFix(*fix))) return false;
  Update(*fix);
  return true;
}

bool LogEntry::ReplaceLastStep(const std::string& text, const FixStep& step) {
  std::optional<LoggedFix> fix = Load();
  // An entry of one step is known whole, and so is written anew when its file cannot be read.
  if (!fix && steps_.size() == 1) fix = LoggedFix{problemId_, text, fixTime_, byDetail_, {step}};
  if (!fix) return false;
  fix->text = text;
  fix->steps.back() = step;
  if (!SaveStoredFile(path_, EncodeLoggedFix(*fix))) return false;
  text_ = text;
  steps_.back().Reset(step);
  steps_.back().SetUndone(step.undone);
  return true;
}

bool LogEntry::DropLastStep() {
  std::optional<LoggedFix> fix = Load();
  if (!fix || fix->steps.size() < 2 || steps_.size() != fix->steps.size()) return false;
  fix->steps.pop_back();
  if (!SaveStoredFile(path_, EncodeLoggedFix(*fix))) return false;
  if (byDetail_) detailList_->Remove(static_cast<MwLogDetail*>(&steps_.back()));
  steps_.pop_back();
  return true;
}

bool LogEntry::Carry(Direction direction, std::optional<size_t> onlyStep) {
  const Activity activity;
  return activity && mw::Guarded(false, [&] { return CarryStored(direction, onlyStep); });
}

bool LogEntry::CarryStored(Direction direction, std::optional<size_t> onlyStep) {
  const StorageLock lock;
  std::optional<LoggedFix> fix = lock ? Load() : std::nullopt;
  if (!fix) return false;
  Update(*fix);

  const std::vector<FixStep*> steps = StepsToCarry(*fix, direction, onlyStep);
  FileTransaction transaction;
  for (FixStep* step : steps) {
    if (!step->IsReversible() || !transaction.Plan(*step, direction)) return false;
    step->undone = direction == Direction::Undo;
  }
  const std::string updatedLog = EncodeLoggedFix(*fix);
  if (steps.empty() || !transaction.Commit()) return false;
  if (!SaveStoredFile(path_, updatedLog)) {
    transaction.RollBack();
    return false;
  }
  Update(*fix);
  return true;
}
