// Where the utility library finds the product and its settings.
#include "interfaces/mwutil32.h"

#include "support/registry.h"
#include "testkit/testkit.h"

using namespace mw::test;

TEST_CASE("the product lies beside the library until an install folder is registered, and is never given cut off") {
  char folder[MAX_PATH];
  CHECK(GetProductDirectory(folder, sizeof folder));
  CHECK(std::string(folder) == "C:\\Mendwell");

  const ScratchKey key(HKEY_LOCAL_MACHINE, "Software\\Dynalith Inc\\Installed");
  REQUIRE(mw::WriteRegString(key.Root(), key.Path(), "Dynalith Mendwell", "D:\\Suite\\"));
  CHECK(GetProductDirectory(folder, sizeof folder));
  CHECK(std::string(folder) == "D:\\Suite");
  CHECK_FALSE(GetProductDirectory(folder, 8));
  CHECK(std::string(folder).empty());
}

TEST_CASE("the edition is a setting, and the product has an icon") {
  char product[80];
  CHECK(GetProductIdentifier(product, sizeof product));
  CHECK(std::string(product) == "Mendwell");
  CHECK(WriteSetting("Setup", "Product", "Other"));
  CHECK(GetProductIdentifier(product, sizeof product));
  CHECK(std::string(product) == "Other");
  CHECK(GetProductIcon(nullptr));
}
