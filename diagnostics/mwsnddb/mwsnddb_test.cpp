#include "interfaces/mwmmcf32.h"
#include "support/file.h"
#include "testkit/sound.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

TEST_CASE("the database is built from the sound devices, and again only when it differs from them") {
  InstallSoundCard();
  const std::string database = SuitePath(kSoundCardDatabase);
  CHECK(Run("mwsnddb.exe").code == 1);
  const std::string built = ReadTestFile(database);
  CHECK(built.starts_with("[WaveOut]\r\nTotal=1\r\n1="));

  // While it cannot be replaced, only a rebuild would show: that fails, and the stale file is thrown away.
  SetFileAttributesA(database.c_str(), FILE_ATTRIBUTE_READONLY);
  Run("mwsnddb.exe");
  CHECK(ReadWholeFile(database) == built);

  RemoveFile(database);
  WriteTestFile(database, "[WaveOut]\r\nTotal=0\r\n");
  SetFileAttributesA(database.c_str(), FILE_ATTRIBUTE_READONLY);
  CHECK(Run("mwsnddb.exe").code == 1);
  CHECK_FALSE(PathExists(database));

  REQUIRE(RemoveFile(SuitePath("MWMMCF32.DLL")));
  CHECK(Run("mwsnddb.exe").code == 1);
  CHECK_FALSE(PathExists(database));
}
