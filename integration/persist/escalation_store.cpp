// The table of escalation records.
#include "integration/persist/escalation_store.h"

#include <algorithm>

#include "support/text.h"

namespace mw {
namespace {

std::string_view NameOf(const ESCALATION& record, EscalationLookup lookup) {
  if (lookup == EscalationLookup::FirstName) return FieldText(record.firstName);
  return FieldText(lookup == EscalationLookup::SecondName ? record.secondName : record.thirdName);
}

bool Matches(const ESCALATION& record, EscalationLookup lookup, const void* key) {
  if (IsNameLookup(lookup)) return EqualNoCase(NameOf(record, lookup), static_cast<const char*>(key));
  const DWORD number = lookup == EscalationLookup::FirstNumber ? record.firstNumber : record.secondNumber;
  return number == *static_cast<const DWORD*>(key);
}

}  // namespace

bool IsNameLookup(EscalationLookup lookup) {
  using enum EscalationLookup;
  return lookup == FirstName || lookup == SecondName || lookup == ThirdName;
}

bool IsKeyedLookup(EscalationLookup lookup) {
  return IsNameLookup(lookup) || lookup == EscalationLookup::FirstNumber || lookup == EscalationLookup::SecondNumber;
}

ESCALATION* EscalationStore::Find(EscalationLookup lookup, const void* key) {
  if (records_.empty()) return nullptr;
  if (lookup == EscalationLookup::Last) return &records_.back();
  if (lookup == EscalationLookup::First) return &records_.front();
  if (!IsKeyedLookup(lookup) || !key) return nullptr;
  const auto found = std::ranges::find_if(records_, [&](const auto& record) { return Matches(record, lookup, key); });
  return found == records_.end() ? nullptr : &*found;
}

std::string EscalationStore::ListNames(EscalationLookup lookup) const {
  std::string names;
  if (!IsNameLookup(lookup)) return names;
  for (const ESCALATION& record : records_) names.append(NameOf(record, lookup)).append("\r\n");
  return names;
}

ESCALATION EscalationStore::Adopt(ESCALATION record) {
  const auto* bytes = static_cast<const char*>(record.data);
  if (!bytes) record.dataSize = 0;
  record.data = record.dataSize == 0 ? nullptr : dataBlocks_.emplace_front(bytes, bytes + record.dataSize).data();
  for (auto* name : {&record.firstName, &record.secondName, &record.thirdName}) (*name)[sizeof *name - 1] = '\0';
  record.marker = kEscalationMarker;
  return record;
}

}  // namespace mw
