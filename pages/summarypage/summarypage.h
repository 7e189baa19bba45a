// summarypage: the page that counts the problems of the check-up and prints them. These are its commands.
#pragma once

#include "pages/shared/page.h"

namespace summarypage {

// These four choose what the fix page will list, and forget the selected problem.
inline constexpr int kViewCritical = 600;
inline constexpr int kViewPotential = 601;
inline constexpr int kViewTips = 602;
inline constexpr int kViewCriticalAndPotential = 603;

inline constexpr int kPrintReport = 999;

}  // namespace summarypage
