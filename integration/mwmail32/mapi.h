// The system's Simple MAPI, and the debug boxes that follow its use step by step.
#pragma once

#include <windows.h>

#include <mapi.h>

#include <optional>
#include <string>

namespace mw::mail {

// Shows a box when the setting "Log E-Mail" is "yes".
void DebugStep(const char* step, const std::string& detail = "", int number = 0, long longNumber = 0);

struct Mapi {
  // The library stays loaded, since a mail system may go on working after the call.
  static std::optional<Mapi> Load();

  LPMAPILOGON logon;
  LPMAPIRESOLVENAME resolve;
  LPMAPISENDMAIL send;
  LPMAPIFREEBUFFER freeBuffer;
  LPMAPILOGOFF logoff;
};

}  // namespace mw::mail
