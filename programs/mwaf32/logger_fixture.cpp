// An outside caller: it loads MwVerify.exe and, once the file "go" is there, logs 100 numbered entries under the name
// on its command line.
#include "programs/mwaf32/mwaf32.h"
#include "support/file.h"
#include "support/system.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, char* name, int) {
  const auto log = mw::FindExport<decltype(AFLog)>(LoadLibraryA("MwVerify.exe"), "_AFLog@20");
  if (!log || !mw::SaveFile(name, "ready")) return 1;
  while (!mw::IsFile("go")) Sleep(10);
  for (int number = 0; number < 100; ++number) {
    if (log(af::kLogToFile, name, nullptr, nullptr, std::to_string(number).c_str()) != af::kDone) return 2;
  }
  return 0;
}
