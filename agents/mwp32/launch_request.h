// The launcher's command line: /a:"APPLICATION" and /c:"Htm=PAGE,KEY=VALUE,...".
#pragma once

#include <string>
#include <string_view>

namespace mw {

struct LaunchRequest {
  std::string application;
  // Relative to the html folder, and inside it.
  std::string page;
};

// Reads items up to the first that is unknown or faulty. The pairs of a "/c:" item go into the registry for the pages.
LaunchRequest ReadLaunchRequest(std::string_view commandLine);

}  // namespace mw
