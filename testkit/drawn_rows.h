// What an owner-drawn list box of the test's own process shows.
#pragma once

#include <string>
#include <vector>

#include "testkit/desktop.h"

namespace mw::test {

// Has each row drawn, and gives the ids of its bitmaps and its texts in that order: "#101|Caption:|Text".
std::vector<std::string> DrawnRows(const Window& list);

}  // namespace mw::test
