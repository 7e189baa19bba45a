// The checks that found problems, and their record in the escalation-info store.
#include "standins/scanhost/findings.h"

#include "integration/persist/persist.h"
#include "support/handle.h"
#include "support/text.h"

namespace {

constexpr char kCheckUpRecord[] = "CHECKUP";
// A report reads no more of the first name.
constexpr size_t kLongestComponents = 255;
constexpr char kSeparator[] = ", ";

// As many whole names as fit.
std::string NamesThatFit(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    const std::string longer = joined.empty() ? name : joined + kSeparator + name;
    if (longer.size() > kLongestComponents) break;
    joined = longer;
  }
  return joined;
}

}  // namespace

void FindingsByCheck::OnCheckBegun(const std::string& name) {
  OnCheckUpEnded();
  running_ = name;
}

void FindingsByCheck::OnCheckUpEnded() {
  const int listed = CountListed();
  const int added = listed - listedBefore_;
  listedBefore_ = listed;
  if (running_.empty() || added <= 0) return;
  found_ += added;
  finders_.push_back(running_);
  running_.clear();
}

int FindingsByCheck::CountListed() const {
  int critical = 0, potential = 0, tips = 0;
  if (!manager_.CountProblems(&critical, &potential, &tips, 0)) return listedBefore_;
  return critical + potential + tips;
}

bool RecordCheckUp(const FindingsByCheck& findings) {
  ESCALATION record{.value = static_cast<DWORD>(findings.Found())};
  mw::CopyText(record.firstName, NamesThatFit(findings.Finders()));
  mw::CopyText(record.secondName, kCheckUpRecord);

  ESCALATION* found = nullptr;
  const bool exists = GetEscalationInfo(&found, EscalationLookup::SecondName, kCheckUpRecord);
  const mw::Malloced<ESCALATION> earlier(found);
  return exists ? UpdateEscalationInfo(record, EscalationLookup::SecondName, kCheckUpRecord)
                : AddEscalationInfo(record);
}
