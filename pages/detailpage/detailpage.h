// detailpage: the page that shows the causes and solutions of the problem that the fix page has remembered, and runs
// the selected solution. These are its commands.
#pragma once

#include "pages/shared/page.h"

namespace detailpage {

inline constexpr int kAutoFix = 601;
inline constexpr int kManualFix = 602;
inline constexpr int kWriteSolutionPage = 603;
inline constexpr int kCancelFix = 604;

}  // namespace detailpage
