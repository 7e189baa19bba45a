// The update launcher, which has nowhere to update from and says so.
#include "interfaces/agent_libraries.h"

int WINAPI UpdateMendwell(int /*reserved*/) {
  MessageBoxA(nullptr, "No update source is set, so Mendwell has not been updated.", "Tuneport",
              MB_ICONINFORMATION | MB_SETFOREGROUND);
  return 0;
}
