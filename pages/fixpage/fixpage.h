// fixpage: the page that lists the problems of the check-up, and fixes or ignores them. These are its commands.
#pragma once

#include "pages/shared/page.h"

namespace fixpage {

inline constexpr int kIgnoreSelected = 600;
inline constexpr int kRememberSelected = 601;  // for the detail page
inline constexpr int kFixSelected = 602;
inline constexpr int kCancelFix = 604;
inline constexpr int kCancelFixAll = 900;
inline constexpr int kFixAll = 902;     // makes the list first
inline constexpr int kShowList = 1000;  // with the remembered row selected

}  // namespace fixpage
