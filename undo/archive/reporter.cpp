// Hands records to the caller's hook or to the built-in message boxes.
#include "undo/archive/reporter.h"

#include <utility>

#include "support/text.h"
#include "undo/archive/io/names.h"
#include "undo/archive/message_boxes.h"

namespace archive {

void Reporter::SetRecords(bool on) {
  recordsOn_ = on;
  if (!on) return;
  record_ = {};
  record_.operation = Operation::None;
}

void Reporter::SetArchiveName(const std::string& name) { mw::CopyText(record_.archiveName, WithBackslashes(name)); }

void Reporter::SetItemName(const std::string& name) { mw::CopyText(record_.itemName, WithBackslashes(name)); }

void Reporter::ResetByteCounters() {
  extended_.bytesDone = 0;
  extended_.bytesInAll = 0;
}

void Reporter::Progress() { Dispatch(RecordKind::Progress, 0); }

void Reporter::Skipped() {
  const Operation running = std::exchange(record_.operation, Operation::Skipped);
  Progress();
  record_.operation = running;
}

void Reporter::Notice(int16_t code) {
  if (Dispatch(RecordKind::Notice, code) != kAnswerOk) throw Error{kAborted};
}

bool Reporter::AskForDisk(uint16_t number) {
  record_.diskNumber = number;
  return Dispatch(RecordKind::Question, kAskInsertDisk) == kAnswerOk;
}

bool Reporter::AskForLastDisk() { return Dispatch(RecordKind::Question, kAskInsertLastDisk) == kAnswerOk; }

bool Reporter::AskOverwrite(bool& yesToAll) {
  if (yesToAll) return true;
  const int16_t answer = Dispatch(RecordKind::Question, kAskOverwrite);
  if (answer != kAnswerYes && answer != kAnswerNo && answer != kAnswerYesToAll) throw Error{kAborted};
  yesToAll = answer == kAnswerYesToAll;
  return answer != kAnswerNo;
}

void Reporter::CheckAbort() {
  if (std::exchange(abortRequested_, false)) throw Error{kAborted};
}

void Reporter::ArchivePumpMessages() {
  // Looking at the queue costs a good part of what decoding a block does, and once per clock tick is plenty.
  const DWORD tick = GetTickCount();
  if (!pumping_ || std::exchange(lastPumpTick_, tick) == tick) return;
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

int16_t Reporter::Dispatch(RecordKind kind, int16_t code) {
  record_.kind = kind;
  record_.code = code;
  if (!recordsOn_) {
    if (kind != RecordKind::Question) return kAnswerOk;
    return code == kAskOverwrite ? kAnswerNo : kAnswerCancel;
  }
  const int16_t answer = hook_ ? hook_(record_) : kAnswerNotHandled;
  return answer == kAnswerNotHandled ? AnswerByMessageBox(record_) : answer;
}

}  // namespace archive
