// The driver layer. Loading a driver that is a DLL is covered by the tests of w95watch.
#include "support/driver.h"

#include "support/file.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

TEST_CASE("a driver that cannot be loaded here is refused, and its file stays") {
  std::string vxd(sizeof(IMAGE_DOS_HEADER), '\0');
  vxd.replace(0, 2, "MZ");
  vxd[offsetof(IMAGE_DOS_HEADER, e_lfanew)] = sizeof(IMAGE_DOS_HEADER);
  vxd += "LE";
  const ScratchFolder folder;
  for (const std::string& content : {vxd, std::string("not a driver")}) {
    const std::string path = folder.Write("TEST.VXD", content);
    CHECK_FALSE(Driver::Load(path));
    CHECK(IsFile(path));
  }
  CHECK_FALSE(Driver::Load(folder / "MISSING.VXD"));
  CHECK_FALSE(Driver::Load("VERSION.DLL"));
  CHECK_FALSE(Driver::OpenDevice("NoSuchDevice", GENERIC_READ));
}
