#include "common/mwreg32/mwreg32.h"

#include "support/registry.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

std::optional<std::string> Get(const ScratchKey& key, const char* name, DWORD room = 64) {
  char buffer[64] = {};
  DWORD type = REG_NONE;
  if (!mwGetRegistryValue(key.Root(), key.Path().c_str(), name, &type, buffer, room)) return std::nullopt;
  CHECK(type == REG_SZ);
  return buffer;
}

}  // namespace

TEST_CASE("the exports have their ordinals") {
  CheckOrdinals("mwreg32.dll", 1, {"mwSetRegistryValue", "mwGetRegistryValue", "mwRemoveRegistryValue"});
}

TEST_CASE("a value is written, found whatever its case, and removed") {
  const ScratchKey key;
  CHECK(mwSetRegistryValue(key.Root(), key.Path().c_str(), "Colour", REG_SZ, "green", 6));
  CHECK(ReadRegString(key.Root(), key.Path(), "Colour") == "green");
  CHECK(Get(key, "COLOUR") == "green");
  CHECK_FALSE(Get(key, "Colour", 5));
  CHECK(mwRemoveRegistryValue(key.Root(), key.Path().c_str(), "Colour"));
  CHECK_FALSE(Get(key, "Colour"));
  CHECK_FALSE(mwSetRegistryValue(key.Root(), (key / "missing").c_str(), "Colour", REG_SZ, "red", 4));
}

TEST_CASE("a backslash and a zero name the default value, except for removing") {
  const ScratchKey key;
  CHECK_FALSE(Get(key, "\\0"));
  CHECK(mwSetRegistryValue(key.Root(), key.Path().c_str(), "\\0", REG_SZ, "main", 5));
  CHECK_FALSE(mwRemoveRegistryValue(key.Root(), key.Path().c_str(), "\\0"));
  CHECK(Get(key, "\\0") == "main");
  CHECK(Get(key, "") == "main");
}
