// The controls and the texts of each severity level, in the order of the summary and of the report.
#pragma once

#include <array>

#include "interfaces/mwprbmgr.h"
#include "pages/shared/product.h"
#include "pages/summarypage/resource.h"

struct SeverityRow {
  MwProblemSeverityLevel level;
  const char* textControl;
  const char* viewButton;
  UINT foundText;
  UINT fixedText;
  UINT heading;
  UINT problemCaption;
  UINT detailCaption;
  UINT noneFound;
};

inline constexpr SeverityRow kCriticalRow = {kLevelCritical,       "CriticalProblems",         "critPblm",
                                             IDS_CRITICAL_FOUND,   IDS_CRITICAL_FIXED,         IDS_CRITICAL_HEADING,
                                             IDS_CRITICAL_CAPTION, IDS_PROBLEM_DETAIL_CAPTION, IDS_CRITICAL_NONE};
inline constexpr SeverityRow kPlainRow = {
    kLevelCritical,    "CriticalProblems",         "critPblm",    IDS_PLAIN_FOUND, IDS_PLAIN_FIXED, IDS_PLAIN_HEADING,
    IDS_PLAIN_CAPTION, IDS_PROBLEM_DETAIL_CAPTION, IDS_PLAIN_NONE};
inline constexpr SeverityRow kPotentialRow = {kLevelPotential,       "PotentialProblems",        "potnpblm",
                                              IDS_POTENTIAL_FOUND,   IDS_POTENTIAL_FIXED,        IDS_POTENTIAL_HEADING,
                                              IDS_POTENTIAL_CAPTION, IDS_PROBLEM_DETAIL_CAPTION, IDS_POTENTIAL_NONE};
inline constexpr SeverityRow kTipsRow = {kLevelTip,       "RecommendedProblems",  "prefpblm",
                                         IDS_TIPS_FOUND,  IDS_TIPS_FIXED,         IDS_TIPS_HEADING,
                                         IDS_TIP_CAPTION, IDS_TIP_DETAIL_CAPTION, IDS_TIPS_NONE};

inline std::array<SeverityRow, 3> SeverityRows() {
  return {mw::IsMendwellEdition() ? kCriticalRow : kPlainRow, kPotentialRow, kTipsRow};
}
