// Halostage [/n"PAGE"] [/aAPPLICATION]: shows the application's pages, beginning with PAGE or the start page.
#include "standins/halostage/host.h"
#include "support/com.h"
#include "support/command_line.h"

namespace {

// What follows the switch, in the same word or as the next one.
std::string SwitchValue(const std::vector<std::string>& words, std::string_view name) {
  for (auto word = words.begin(); word != words.end(); ++word) {
    if (!mw::StartsWithNoCase(*word, name)) continue;
    const bool standsAlone = word->size() == name.size() && word + 1 != words.end();
    return standsAlone ? word[1] : word->substr(name.size());
  }
  return "";
}

// Two hosts would work on the same files, so a second start only brings the first one forward.
void HandOver(HWND running, std::string page) {
  constexpr UINT kPatienceMilliseconds = 30'000;
  if (IsIconic(running)) ShowWindowAsync(running, SW_RESTORE);
  SetForegroundWindow(GetLastActivePopup(running));
  if (page.empty()) return;
  COPYDATASTRUCT request = {mw::halostage::kShowPageRequest, page.size(), page.data()};
  SendMessageTimeoutA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&request), SMTO_NORMAL, kPatienceMilliseconds,
                      nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) {
  const std::vector<std::string> words = mw::OwnArguments();
  const std::string page = SwitchValue(words, "/n");
  if (const HWND running = FindWindowA(mw::halostage::kFrameWindowClass, nullptr)) {
    HandOver(running, page);
    return EXIT_SUCCESS;
  }
  const std::string application = SwitchValue(words, "/a");
  const mw::ComScope com;
  return mw::halostage::Host(application.empty() ? "Mendwell" : application).Run(page);
}
