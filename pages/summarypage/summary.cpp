// Fills in the summary page.
#include "pages/summarypage/summary.h"

#include <algorithm>
#include <optional>

#include "interfaces/scanhost.h"
#include "pages/shared/page.h"
#include "pages/shared/page_controls.h"
#include "pages/shared/trace.h"
#include "pages/summarypage/severity_rows.h"
#include "support/system.h"

using mw::LogFailure;

namespace {

struct Counts {
  int Of(MwProblemSeverityLevel level) const {
    if (level == kLevelCritical) return critical;
    return level == kLevelPotential ? potential : tips;
  }

  int critical = 0;
  int potential = 0;
  int tips = 0;
};

std::optional<Counts> Count(bool notFixedOnly) {
  MwProblemMgr* manager = CheckUpState::values().manager;
  Counts counts;
  if (!manager || !manager->CountProblems(&counts.critical, &counts.potential, &counts.tips, notFixedOnly)) return {};
  return counts;
}

void ShowRow(HWND page, const SeverityRow& row, int found, int fixed) {
  const std::string text = fixed != 0 ? mw::Format(mw::LoadText(row.fixedText).c_str(), fixed, found)
                                      : mw::Format(mw::LoadText(row.foundText).c_str(), found);
  mw::SetControlText(mw::FindDataWindow(page, row.textControl), text);
  mw::Log(text);
  mw::EnableControl(page, row.viewButton, found > 0);
}

}  // namespace

bool ShowSummary(HWND page) {
  if (!IsWindow(page)) return LogFailure("[SummaryPage] No DLAppFrame passed in.");
  const auto rows = SeverityRows();
  if (!std::ranges::all_of(rows, [&](const SeverityRow& row) { return mw::FindDataWindow(page, row.textControl); })) {
    mw::Log("[SummaryPage] Could not get a problem status severity window.");
    return LogFailure("[SummaryPage] LoadProblemStatusHWnds failed.");
  }
  const auto found = Count(false);
  if (!found) return LogFailure("[SummaryPage] Could not get the severity levels.");
  const auto open = Count(true);
  if (!open) return LogFailure("[SummaryPage] Could not get the fixed severity levels.");

  for (const SeverityRow& row : rows)
    ShowRow(page, row, found->Of(row.level), found->Of(row.level) - open->Of(row.level));
  mw::EnableControl(page, "Fixbtn", open->critical + open->potential > 0);
  return true;
}
