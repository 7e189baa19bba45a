#include "integration/mwsnmp32/mwsnmp32.h"

#include "support/file.h"
#include "support/system.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

void Configure(const char* key, const char* value) {
  WritePrivateProfileStringA("Notifications", key, value, "mendwell.ini");
}

bool Send(const std::string& text) { return WWSendErrMsgBySNMP32(reinterpret_cast<DWORD>(text.c_str())); }

bool Received(const std::string& text) {
  return WaitUntil([&] { return ReadWholeFile("C:\\Work\\traps.log").value_or("").find(text) != std::string::npos; });
}

}  // namespace

TEST_CASE("a real trap receiver decodes the error, whatever its length") {
  CHECK(FindExport<void>(GetModuleHandleA("mwsnmp32.dll"), MAKEINTRESOURCEA(900)));
  CHECK_FALSE(Send("no manager is set"));

  WriteTestFile("C:\\Work\\traps.conf", "authCommunity log office\nformat1 %P|%N|%w|%q|%a|%v\\n\n");
  OnHost(
      "SNMP_PERSISTENT_DIR=$PWD /usr/sbin/snmptrapd -f -n -On -m '' -C -c ./traps.conf -Lf traps.log "
      "udp:127.0.0.1:16200 &");
  REQUIRE(Received("version"));
  Configure("SNMP Manager", "127.0.0.1:16200");
  Configure("SNMP Community", "office");

  for (const std::string& text : {std::string("Disk C is full."), std::string(300, 'x')}) {
    CHECK(Send(text));
    CHECK_MESSAGE(Received("SNMP v1, community office|.1.3.6.1.4.1.32473.1|6|.1|127.0.0.1|"
                           ".1.3.6.1.4.1.32473.1.1 = STRING: \"" +
                           text + "\""),
                  ReadTestFile("C:\\Work\\traps.log"));
    WWCleanupSNMP32();
  }
}
