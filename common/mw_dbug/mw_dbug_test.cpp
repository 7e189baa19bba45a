#include "common/mw_dbug/mw_dbug.h"

#include "support/system.h"
#include "testkit/testkit.h"

using namespace mw::test;

namespace {

std::string debuggerOutput;

void WINAPI Capture(const char* text) { debuggerOutput = text; }

}  // namespace

TEST_CASE("messages are told by name, by range, or as unknown") {
  const std::pair<UINT, std::string> cases[] = {
      {0x000F, "WM_PAINT"},
      {0x0100, "WM_KEYFIRST"},
      {0x0118, "WM_SYSTIMER (undocumented)"},
      {0x0209, "WM_MBUTTONDBLCLK"},
      {0x0401, "WM_USER+0x0001"},
      {0x8005, "WM_APP+0x0005"},
      {0x020A, "??? Unknown msg (020a) ???"},
  };
  for (const auto& [message, name] : cases) CHECK(GetWMString(message) == name);
}

TEST_CASE("the last error is told in words, and an unknown one as nothing") {
  const std::string expected = mw::ErrorText(ERROR_ACCESS_DENIED);
  SetLastError(ERROR_ACCESS_DENIED);
  CHECK(std::string(GetLastErrorString()).starts_with(expected));
  SetLastError(0x2ABCDEF);
  CHECK(*GetLastErrorString() == '\0');
}

TEST_CASE("debugger output is formatted and cut") {
  const ImportPatch capture("OutputDebugStringA", Capture);
  dbgprintf("%d %s", 7, std::string(1000, 'x').c_str());
  CHECK(debuggerOutput == "7 " + std::string(509, 'x'));
}
