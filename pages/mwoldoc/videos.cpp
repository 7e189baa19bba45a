// The list of the product's videos, and playing the sample video.
#include "pages/mwoldoc/videos.h"

#include "common/mw_tcs32/mw_tcs32.h"
#include "interfaces/mwutil32.h"
#include "interfaces/vidcheck.h"
#include "pages/mwoldoc/generated_page.h"
#include "pages/mwoldoc/resource.h"
#include "pages/shared/host_shell.h"
#include "pages/shared/page.h"
#include "support/path.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr char kPlayButton[] = "playBtn";
constexpr size_t kLongestTitle = 259;
constexpr SIZE kPlayerSize = {346, 285};

std::string ProductPath(std::string_view name) {
  char folder[MAX_PATH] = "";
  GetProductDirectory(folder, sizeof folder);
  return JoinPath(folder, name);
}

std::vector<std::string> VideoTitles() {
  const std::string list = ProductPath("Mendwell.db2");
  std::vector<std::string> titles;
  if (!::PathExists(list.c_str())) return titles;
  while (true) {
    const std::string title = ReadIniString(list, "Videos", std::to_string(titles.size() + 1));
    if (title.empty()) return titles;
    titles.push_back(title.substr(0, kLongestTitle));
  }
}

std::string PlayerTag() {
  return Format("\r\n<embed width=%ld height=%ld src=%s control=0 play=100\r\n", kPlayerSize.cx, kPlayerSize.cy,
                "QtSample.mov") +
         "LOOP=FALSE MCSCALEMOVIETOFIT=TRUE MCNOTVISIBLE=TRUE\r\n"
         "CONTROLLER=TRUE AUTOPLAY=TRUE KEEPASPECTRATIO=FALSE PLAYEVERYFRAME=FALSE>\r\n";
}

}  // namespace

void VideoDialog::Show(HWND page) {
  page_ = page;
  if (!Open(IDD_VIDEOS, FindDataWindow(page, "VideoListBox"))) return;
  EnableAndInvalidate(FindDataWindow(page, kPlayButton), FALSE);
  for (const std::string& title : VideoTitles()) {
    SendMessageA(Control(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
  }
}

void VideoDialog::OnCommand(int id, int notification) {
  if (id != IDC_VIDEO_LIST || (notification != LBN_SELCHANGE && notification != LBN_DBLCLK)) return;
  EnableAndInvalidate(FindDataWindow(page_, kPlayButton), TRUE);
  if (notification == LBN_DBLCLK) PlayVideo(page_);
}

void PlayVideo(HWND page) {
  const QuickTimeState quickTime = QTWinstalled();
  if (quickTime != QuickTimeState::Usable) {
    const char* text = quickTime == QuickTimeState::OutOfDate ? "Your QuickTime Video is out of date."
                                                              : "You need to install QuickTime Video.";
    MessageBoxA(page, text, mw_tcsAppName(), MB_ICONINFORMATION | MB_SETFOREGROUND);
    return;
  }
  WriteGeneratedPage(ProductPath("html\\clipplay1.htm"), PlayerTag());
  NavigateHost(page, ProductPath("html\\clipplay.htm"));
}

}  // namespace mw
