// An entry of the fix log with its details and operations. The entry's file is the truth: these objects hold only its
// texts and states, and the files' contents are read again for each undo and redo.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "interfaces/mwprbmgr.h"
#include "standins/mwprbmgr/handing_out.h"
#include "standins/mwprbmgr/line_replay.h"
#include "standins/mwprbmgr/logged_fix.h"

// Told whenever a step turns out to have been undone (false) or redone (true).
using StepObserver = std::function<void(bool inPlace)>;

// Nothing when the file is missing or damaged.
std::optional<LoggedFix> LoadLoggedFix(const std::string& path);

class LogEntry;

class FixOperation final : public MwFixOperation {
 public:
  explicit FixOperation(std::string text) : text_(std::move(text)) {}

  void Release() override {}
  int GetText(char** text) override { return HandOutText(text, text_); }

 private:
  std::string text_;
};

class LogStep final : public MwLogDetail {
 public:
  LogStep(LogEntry& entry, size_t index, const FixStep& step);

  void Release() override {}
  int GetText(char** text) override { return HandOutText(text, text_); }
  int Undo(HWND owner) override;
  int Redo(HWND owner) override;
  int CanUndo() override { return reversible_ && !undone_; }
  int CanRedo() override { return reversible_ && undone_; }
  int GetOperations(MwItemList** operations) override { return HandOut(operations, operationList_.Get()); }

  void SetUndone(bool undone);
  void SetObserver(StepObserver observer) { observer_ = std::move(observer); }
  // Shows `step` in place of the one that it was made from.
  void Reset(const FixStep& step);
  // Whether it shows that step as it is, and not as the fix stored it before it had changed its files.
  bool Shows(const FixStep& step) const;

 private:
  LogEntry& entry_;
  size_t index_;
  std::string text_;
  bool reversible_;
  bool undone_;
  StepObserver observer_;
  std::deque<FixOperation> operations_;
  ItemList operationList_{CreateMwFixOperationList()};
};

class LogEntry final : public MwLogEntry {
 public:
  LogEntry(std::string path, const LoggedFix& fix);

  void Release() override {}
  int GetId(int* id) override { return HandOut(id, problemId_); }
  int GetText(char** text) override { return HandOutText(text, text_); }
  int GetDate(char** text) override { return HandOutText(text, date_); }
  int GetTime(char** text) override { return HandOutText(text, time_); }
  int Undo(HWND) override { return Carry(Direction::Undo, std::nullopt); }
  int Redo(HWND) override { return Carry(Direction::Redo, std::nullopt); }
  int CanUndo() override;
  int CanRedo() override;
  int BelongsInUndoList() override { return CanUndo() || CanRedo(); }
  int HasUndoableDetails() override { return byDetail_ && BelongsInUndoList(); }
  int GetDetails(MwItemList** details) override { return HandOut(details, detailList_.Get()); }
  int GetOperations(MwItemList** operations) override;

  const std::string& Path() const { return path_; }

  // The entry's file; nothing when it is gone or damaged, or its name has passed to a later fix.
  std::optional<LoggedFix> Load() const;

  // Takes over the steps that are new in `fix`, and the states of all.
  void Update(const LoggedFix& fix);

  // Adds a step to the file. False when the entry is gone, or partly undone, or cannot be written.
  bool Extend(const FixStep& step);
  // Replaces the last step, which a fix stored before it changed its files, by what the fix has done, and the
  // entry's text. False when the entry is gone or cannot be written.
  bool ReplaceLastStep(const std::string& text, const FixStep& step);
  // Takes the last step out of an entry that has others. False when the entry is gone or cannot be written.
  bool DropLastStep();
  size_t StepCount() const { return steps_.size(); }
  void ObserveLastStep(StepObserver observer) { steps_.back().SetObserver(std::move(observer)); }

  // Undoes or redoes one step, or all that are not in that state yet.
  bool Carry(Direction direction, std::optional<size_t> onlyStep);

 private:
  bool CarryStored(Direction direction, std::optional<size_t> onlyStep);

  std::string path_;
  uint64_t fixTime_;
  int problemId_;
  std::string text_;
  std::string date_;
  std::string time_;
  bool byDetail_;
  std::deque<LogStep> steps_;
  ItemList detailList_{CreateMwFixedDetailList()};
  ItemList noOperations_{CreateMwFixOperationList()};
};
