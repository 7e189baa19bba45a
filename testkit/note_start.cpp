// A fixture that takes another program's place: it writes its command line and its current folder, a line each, into
// started.txt beside itself.
#include <windows.h>

#include "support/file.h"
#include "support/path.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) {
  const std::string note = std::string(GetCommandLineA()) + "\n" + mw::CurrentFolder();
  return mw::SaveFile(mw::JoinPath(mw::ModuleFolder(nullptr), "started.txt"), note) ? 0 : 1;
}
