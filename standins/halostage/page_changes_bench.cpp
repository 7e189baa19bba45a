// What 500 page changes leave behind in the host.
#include <cstdio>

#include "pages/testing/host_driver.h"
#include "testkit/bench.h"

using namespace mw::test;

namespace {

constexpr int kPageChanges = 500;
// The system fills its caches of fonts, glyphs and libraries on the first visits.
constexpr int kWarmingChanges = 50;
constexpr const char* kPages[] = {"start.htm", "report.htm", "docs.htm", "login.htm", "cliplist.htm"};

struct Holdings {
  int gdiObjects = 0;
  int windows = 0;
  int heapBytes = 0;
};

Holdings MeasureAfter(const HostDriver& host, int changes) {
  for (int change = 0; change < changes; ++change) {
    host.Open(kPages[change % std::size(kPages)]);
    RedrawWindow(host.Frame().Get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  host.Open("C:\\Work\\gauge.htm");
  Holdings held;
  REQUIRE(std::sscanf(host.Page().Text().c_str(), "%d %d %d", &held.gdiObjects, &held.windows, &held.heapBytes) == 3);
  return held;
}

}  // namespace

TEST_CASE("page changes leave the handles and the heap where they were") {
  WriteTestFile(SuitePath("gauge_page.dll"), ReadTestFile(FixturePath("gauge_page.dll")));
  WriteTestFile("C:\\Work\\gauge.htm", "<OBJECT><PARAM NAME=InProcDLL VALUE=gauge_page.dll></OBJECT>");
  const HostDriver host;
  MeasureAfter(host, 0);
  const Holdings before = MeasureAfter(host, kWarmingChanges);
  const Holdings after = MeasureAfter(host, kPageChanges);
  Report("Host: GDI objects after 500 page changes / before", after.gdiObjects, before.gdiObjects, "objects",
         AtMost(1));
  Report("Host: windows after 500 page changes / before", after.windows, before.windows, "windows", AtMost(1));
  Report("Host: heap after 500 page changes / before", after.heapBytes, before.heapBytes, "bytes", AtMost(1));
}
