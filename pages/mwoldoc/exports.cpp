// The entry of the page of on-line documents and videos. Unlike the other pages it works from START to END.
#include "pages/mwoldoc/manual_index.h"
#include "pages/mwoldoc/videos.h"
#include "pages/shared/host_shell.h"
#include "pages/shared/page.h"
#include "support/bstr.h"
#include "support/com.h"

using namespace mw;

namespace {

constexpr int kPlayCommand = 101;
constexpr int kManualsCommand = 112;
constexpr int kTestCommand = 1300;
constexpr int kLibraryCommand = 1400;

const ComScope com;
[[maybe_unused]] const bool messageRegistered = RegisterFrameworkMessage();
VideoDialog videos;

void OnCommand(HWND page, int command) {
  switch (command) {
    case AF_OCX_START:
      videos.Show(page);
      break;
    case AF_OCX_END:
      videos.Close();
      break;
    case kPlayCommand:
      PlayVideo(page);
      break;
    case kManualsCommand:
      ShowManualIndex(page);
      break;
    case kTestCommand:
      MessageBoxA(nullptr, "Cancel Test", "Test", MB_OK);
      break;
    case kLibraryCommand:
      NavigateHost(page, MakeBstr("cliplist.htm").Get(), nullptr, MakeBstr("desktop").Get());
      break;
  }
}

}  // namespace

int WINAPI DLAFNotifyProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  Guarded([&] { OnCommand(page, PageCommand(message, wParam)); });
  return 0;
}
