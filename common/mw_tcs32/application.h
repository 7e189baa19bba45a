// What the library finds out, once, about the process into which it is loaded.
#pragma once

#include <optional>
#include <string>

namespace mw::tcs {

struct Application {
  // Nothing when a folder of the system or one of the library's titles cannot be read.
  static std::optional<Application> Discover();

  std::string displayName;
  std::string messageTitle;
  std::string questionTitle;
  std::string stopTitle;
  std::string internalErrorTitle;
  std::string moduleFolder;
  std::string windowsFolder;
  std::string systemFolder;
  std::string defaultsProfile;
};

}  // namespace mw::tcs
