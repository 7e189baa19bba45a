// Opens one topic of one of the product's help files, and shows nothing itself.
#include "programs/topicview/help_request.h"
#include "support/path.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  const auto request = topicview::ParseRequest(commandLine);
  if (!request) return 0;

  // An empty CD drive must not ask for a disk.
  const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  const std::string path = topicview::LocateHelpFile(mw::ModuleFolder(nullptr), request->file);
  SetErrorMode(errorMode);
  WinExec(("winhelp -n" + request->topic + " " + path).c_str(), SW_SHOWNORMAL);
  return 0;
}
