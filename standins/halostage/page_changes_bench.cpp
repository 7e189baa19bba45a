// What 500 page changes leave behind in the host.
#include <cstdio>

#include "pages/testing/host_driver.h"
#include "problems/planting/planted_problems.h"
#include "testkit/bench.h"

using namespace mw::test;

namespace {

constexpr int kPageChanges = 500;
// The system fills its caches of fonts, glyphs and libraries on the first visits.
constexpr int kWarmingChanges = 50;
constexpr const char* kPages[] = {"start.htm",    "report.htm", "docs.htm",     "login.htm",
                                  "cliplist.htm", "undo.htm",   "faultlog.htm", "ignored.htm"};
constexpr std::pair<const char*, const char*> kCheckUpSteps[] = {
    {"Check-up", "Summary"}, {"View potential", "Problems"}, {"Details", "Details"}};

struct Holdings {
  int gdiObjects = 0;
  int windows = 0;
  int heapBytes = 0;
};

// Returns the number of page changes.
int VisitAllPages(const HostDriver& host) {
  const auto paint = [&] { RedrawWindow(host.Frame().Get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); };
  for (const char* page : kPages) {
    host.Open(page);
    paint();
  }
  for (const auto& [button, title] : kCheckUpSteps) {
    host.Follow(button, title);
    paint();
  }
  return std::size(kPages) + std::size(kCheckUpSteps);
}

Holdings MeasureAfter(const HostDriver& host, int changes) {
  for (int done = 0; done < changes;) done += VisitAllPages(host);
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
  planted::BrokenConfigSys();
  MeasureAfter(host, 0);
  const Holdings before = MeasureAfter(host, kWarmingChanges);
  const Holdings after = MeasureAfter(host, kPageChanges);
  Report("Host: GDI objects after 500 page changes / before", after.gdiObjects, before.gdiObjects, "objects",
         AtMost(1));
  Report("Host: windows after 500 page changes / before", after.windows, before.windows, "windows", AtMost(1));
  Report("Host: heap after 500 page changes / before", after.heapBytes, before.heapBytes, "bytes", AtMost(1));
}
