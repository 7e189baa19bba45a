// The exports of the escalation-info store, and what they log.
#include <cstdlib>

#include "common/dllog/dllog.h"
#include "integration/persist/escalation_store.h"
#include "support/system.h"
#include "support/text.h"

using namespace mw;

namespace {

class PersistLog {
 public:
  ~PersistLog() { CloseTheFile(file_); }

  void Note(const std::string& text) const { StringToFile(file_, text.c_str(), "", 0); }

  BOOL Fail(const char* text) const {
    StringToFile(file_, text, "", 0);
    OutputDebugStringA(text);
    return FALSE;
  }

 private:
  HANDLE file_ = OpenTheFile("Persist.log");
};

const PersistLog trace;
EscalationStore store;

const ESCALATION* FindAndLog(EscalationLookup lookup, const void* key) {
  if (IsNameLookup(lookup) && key) {
    const std::vector<ESCALATION>& records = store.Records();
    trace.Note(Format("[Persist] Finding String >%s", static_cast<const char*>(key)));
    trace.Note(Format("g_nChunks = %d lptemp = %d", records.size(), reinterpret_cast<int>(records.data())));
    if (records.empty()) trace.Note("bfound = false lptemp = NULL");
  }
  return store.Find(lookup, key);
}

BOOL HandOutCopy(ESCALATION*& copy, EscalationLookup lookup, const void* key) {
  const ESCALATION* stored = FindAndLog(lookup, key);
  if (!stored && IsKeyedLookup(lookup)) {
    trace.Note("no index found");
    return trace.Fail("Error getting Escalation info");
  }
  copy = stored ? static_cast<ESCALATION*>(std::malloc(sizeof(ESCALATION))) : nullptr;
  if (!copy) return trace.Fail(Format("Memory Allocation Error [%d]", static_cast<int>(lookup)).c_str());
  *copy = *stored;
  if (IsKeyedLookup(lookup)) trace.Note(Format("Getting Info. for: [%s]", copy->secondName));
  return TRUE;
}

}  // namespace

BOOL AddEscalationInfo(ESCALATION record) {
  const bool added = Guarded(false, [&] {
    store.Add(record);
    return true;
  });
  if (!added) return trace.Fail("Error allocating memory! ->BOOL AddEscalationInfo(ESCALATION EscInfo) ->Persist");
  Guarded([] { trace.Note(std::string("Adding Info for:") + store.Records().back().secondName); });
  return TRUE;
}

BOOL GetEscalationInfo(ESCALATION** found, EscalationLookup lookup, const void* key) {
  if (!found) return trace.Fail("Invalid Parameter [GetEscalationInfo]");
  return Guarded(FALSE, [&] { return HandOutCopy(*found, lookup, key); });
}

BOOL UpdateEscalationInfo(ESCALATION record, EscalationLookup lookup, const void* key) {
  ESCALATION* stored = IsKeyedLookup(lookup) ? store.Find(lookup, key) : nullptr;
  if (!stored) return FALSE;
  return Guarded(FALSE, [&] {
    store.Replace(*stored, record);
    return TRUE;
  });
}

void EnumEscalationInfo(EscalationLookup lookup, char** text) {
  if (!text) return;
  *text = nullptr;
  Guarded([&] {
    const std::string names = store.ListNames(lookup);
    if (!names.empty()) *text = DuplicateText(names);
  });
}
