// Registers the shell verbs, or removes them when the command line ends in "/UNREGISTER". The product profile tells
// how that went; the exit code is always 0.
#include <windows.h>

#include <string_view>

#include "integration/mwshlext/mwshlext.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  if (std::string_view(arguments).ends_with("/UNREGISTER")) {
    UnregisterAll();
  } else {
    RegisterShellExtensions();
  }
  return 0;
}
