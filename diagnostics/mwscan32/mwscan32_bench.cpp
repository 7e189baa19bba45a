#include "diagnostics/mwscan32/mwscan32.h"
#include "diagnostics/shell/shell_folder.h"
#include "support/text.h"
#include "testkit/bench.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

// Makes the folders up to `last`, with a hundred hits in each.
void Plant(int last) {
  REQUIRE(OnHost(Format("for i in $(seq %d); do mkdir -p f$i && touch f$i/file{1..100}.hit; done", last)).code == 0);
}

void Scan() { REQUIRE(scanFile(".hit", nullptr, nullptr, nullptr, kScanWritesFile, 0) == ScanResult::Done); }

// Asks the shell for the same folders and names, and does nothing with them.
void Walk(const ShellFolder& folder) {
  folder.ForEach(SHCONTF_FOLDERS, [&](LPCITEMIDLIST item) {
    if (const auto child = folder.Child(item)) Walk(*child);
    return true;
  });
  folder.ForEach(SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, [&](LPCITEMIDLIST item) {
    folder.NameOf(item, SHGDN_FORPARSING);
    return true;
  });
}

}  // namespace

TEST_CASE("a scan costs little more than the shell's own walk") {
  const ComScope com;
  Plant(20);
  const double few = Milliseconds(Scan);
  Plant(200);
  const double many = Milliseconds(Scan);
  const double bare = Milliseconds([] { Walk(*ShellFolder::Desktop()->Special(CSIDL_DRIVES)); });
  Report("Scan: 20,000 hits / 2,000", many, few, "ms", AtMost(12));
  Report("Scan: 20,000 hits / a bare walk", many, bare, "ms", AtMost(1.3));
}
