// The engine's line to its caller: progress, notices and questions, the abort request and message pumping.
#pragma once

#include <cstdint>
#include <string>

#include "undo/archive/et4.h"

namespace archive {

class Reporter {
 public:
  void SetRecords(bool on);
  void SetHook(CPrintHook hook) { hook_ = hook; }
  void SetPumping(bool on) { pumping_ = on; }

  // What the next record will say. Operations fill these in as they go.
  CPrintRecord& Record() { return record_; }
  ExtendedCPrintInfo& Extended() { return extended_; }
  void SetArchiveName(const std::string& name);
  void SetItemName(const std::string& name);
  void ResetByteCounters();

  void Progress();

  // Says that the current item was skipped, without asking anything.
  void Skipped();

  // Reports a problem with the current item. Returns when the item is to be skipped; otherwise throws kAborted.
  void Notice(int16_t code);

  // Asks for a disk by its number, or for the last disk. False when the user cancels.
  bool AskForDisk(uint16_t number);
  bool AskForLastDisk();

  // Asks whether the current item is to be overwritten, unless `yesToAll` says so already. Cancel throws kAborted.
  bool AskOverwrite(bool& yesToAll);

  void RequestAbort() { abortRequested_ = true; }
  void ClearAbort() { abortRequested_ = false; }

  // Throws kAborted, and so uses up the request, when an abort was requested.
  void CheckAbort();

  // Looks at the thread's message queue, so that the system sees the thread as responsive. It never dispatches.
  void ArchivePumpMessages();

 private:
  int16_t Dispatch(RecordKind kind, int16_t code);

  CPrintRecord record_{};
  ExtendedCPrintInfo extended_{};
  CPrintHook hook_ = nullptr;
  bool recordsOn_ = false;
  bool pumping_ = true;
  bool abortRequested_ = false;
  DWORD lastPumpTick_ = 0;
};

}  // namespace archive
