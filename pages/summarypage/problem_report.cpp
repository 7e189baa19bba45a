// Writes the problem report.
#include "pages/summarypage/problem_report.h"

#include "pages/summarypage/severity_rows.h"
#include "problems/model/asking.h"
#include "support/system.h"

namespace {

// Empty without a description. Every line is indented, or the printer would take it for a heading.
template <class Item>
std::string Entry(UINT caption, int number, Item& item) {
  const auto description = AskText(item, &Item::GetDescription);
  if (!description) return "";
  const std::string text = mw::Format(mw::LoadText(caption).c_str(), number) + "\n" + *description;
  return " " + mw::ReplaceAll(text, "\n", "\n ") + "\n\n";
}

std::string DetailEntries(const SeverityRow& row, MwProblem& problem) {
  const auto details = AskList<MwProblemDetail>(problem, &MwProblem::GetDetails);
  if (!details) return "";
  std::string entries;
  int number = 0;
  for (MwProblemDetail* detail : *details) {
    entries += Entry(row.detailCaption, ++number, *detail);
  }
  return entries;
}

std::string Section(const SeverityRow& row, MwProblemList& list) {
  const std::vector<MwProblem*> problems = ProblemsOfLevel(list, row.level);
  if (problems.empty()) return "\n" + mw::LoadText(row.noneFound) + "\n";
  std::string section = "\n" + mw::LoadText(row.heading) + "\n\n";
  int number = 0;
  for (MwProblem* problem : problems) {
    section += Entry(row.problemCaption, ++number, *problem) + DetailEntries(row, *problem);
  }
  return section;
}

}  // namespace

std::string ProblemReport(MwProblemMgr& manager) {
  MwProblemList* list = AskPart(&manager, &MwProblemMgr::GetProblemList);
  if (!list) return "";
  std::string report;
  for (const SeverityRow& row : SeverityRows()) report += Section(row, *list);
  return report;
}
