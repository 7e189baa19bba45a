// The ignore-list functions and their dialog, with the real problem manager.
#include "problems/fixes/mwlma32/mwlma32.h"

#include "interfaces/mwutil32.h"
#include "problems/fixes/mwlma32/resource.h"
#include "support/system.h"
#include "testkit/testkit.h"

using namespace mw::test;

namespace {

constexpr char kDialogTitle[] = "Problems To Be Ignored";

int Count() {
  int count = -1;
  lmaCount(&count);
  return count;
}

RECT FrameOf(const Window& window) {
  RECT frame;
  GetWindowRect(window.Get(), &frame);
  return frame;
}

RECT FrameWhenOpenedAt(const char* savedPlace) {
  WritePrivateProfileStringA("GEOMETRY", "MW_LMA", savedPlace, GetSettingsIniPath());
  Async browse([] { return lmaBrowse(nullptr); });
  const Window dialog = WaitForWindow(kDialogTitle);
  const RECT frame = FrameOf(dialog);
  dialog.Close();
  return frame;
}

HMODULE WINAPI FindNoLibrary(const char*) { return nullptr; }

LRESULT WINAPI SendToFullList(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool full = message == LB_ADDSTRING && SendMessageA(window, LB_GETCOUNT, 0, 0) > 0;
  return full ? LB_ERRSPACE : SendMessageA(window, message, wParam, lParam);
}

}  // namespace

// This case comes first, because a manager that has once been found is kept.
TEST_CASE("without the problem manager the list functions answer 0, and a later call looks for it again") {
  {
    const ImportPatch missing("LoadLibraryA", FindNoLibrary, GetModuleHandleA("mwlma32.dll"));
    CHECK(lmaAddProblem(nullptr, "id", "text") == 0);
    CHECK(lmaSkipProblem(nullptr, "id") == 0);
    CHECK(lmaRemoveProblem(nullptr, "id") == 0);
    CHECK(lmaBrowse(nullptr) == 0);
    CHECK(Count() == -1);
  }
  CHECK(Count() == 0);
}

TEST_CASE("ids are composed of a prefix and three parts, and need three spare bytes") {
  char id[600] = "untouched";
  CHECK(lmaWSMComposeId(nullptr, "a", nullptr, "c", id, 23) == 0);
  CHECK(lmaWSMComposeId(nullptr, std::string(493, 'x').c_str(), nullptr, nullptr, id, sizeof id) == 0);
  CHECK(id == std::string("untouched"));
  CHECK(lmaWSMComposeId(nullptr, std::string(492, 'x').c_str(), nullptr, nullptr, id, sizeof id) == 511);
  CHECK(lmaWSMComposeId(nullptr, "a", nullptr, "c", id, 24) == 21);
  CHECK(id == std::string("6.5.2.1.3.WSMChk.a..c"));
  lmaAppComposeId(nullptr, "a", "b", nullptr, id, sizeof id);
  CHECK(id == std::string("6.5.2.1.3.AppChk.a.b."));
  lmaReactiveComposeId(nullptr, nullptr, nullptr, nullptr, id, sizeof id);
  CHECK(id == std::string("6.5.2.1.3.MiscRctvChk..."));
}

TEST_CASE("an id is added, looked up and removed") {
  CHECK(lmaAddProblem(nullptr, "a=b", "text") == 0);
  CHECK(lmaAddProblem(nullptr, "", "text") == 0);
  CHECK(lmaAddProblem(nullptr, "id", "") == 0);
  CHECK(Count() == 0);

  REQUIRE(lmaAddProblem(nullptr, "id", "A description") == 1);
  CHECK(lmaAddProblem(nullptr, "id", "Another") == 1);
  CHECK(Count() == 1);
  CHECK(lmaSkipProblem(nullptr, "id") == 1);
  CHECK(lmaSkipProblem(nullptr, "i") == 0);

  char text[7], dates[80], third[] = "x";
  CHECK(lmaLookup(nullptr, "id", text, sizeof text, dates, sizeof dates, nullptr, 1) == 0);
  REQUIRE(lmaLookup(nullptr, "id", text, sizeof text, dates, sizeof dates, third, sizeof third) == 1);
  CHECK(text == std::string("A desc"));
  CHECK(std::string(dates).ends_with(" Never"));
  CHECK(third == std::string("x"));

  CHECK(lmaRemoveProblem(nullptr, "id") == 1);
  CHECK(lmaRemoveProblem(nullptr, "id") == 0);
  CHECK(lmaSkipProblem(nullptr, "id") == 0);
}

TEST_CASE("the dialog reactivates the selected problem after asking") {
  REQUIRE(lmaAddProblem(nullptr, "first", "A device does not answer & 100%s of it is gone."));
  REQUIRE(lmaAddProblem(nullptr, "second",
                        "A driver file has been found that is known to conflict with one or more installed "
                        "applications, and this description is too long for one line of the list."));
  ExpectBoxes boxes({IDNO, IDYES});
  Async browse([] { return lmaBrowse(nullptr); });
  const Window dialog = WaitForWindow(kDialogTitle);
  const Window list = dialog.Control(IDC_ENTRIES);
  CHECK(list.Send(LB_GETCURSEL) == 0);
  CHECK(list.Send(LB_GETITEMHEIGHT, 1) >= 2 * list.Send(LB_GETITEMHEIGHT, 0));
  dialog.Screenshot("mwlma32");

  dialog.Send(WM_COMMAND, IDC_REACTIVATE);
  const Box question = boxes.Next();
  CHECK(question.title == "MW98");
  CHECK(question.text.ends_with("type of problem?\n\nA device does not answer & 100%s of it is gone."));
  CHECK(list.Send(LB_GETCOUNT) == 2);

  list.SelectLine(1);
  dialog.Send(WM_COMMAND, MAKEWPARAM(IDC_ENTRIES, LBN_DBLCLK), reinterpret_cast<LPARAM>(list.Get()));
  CHECK(lmaSkipProblem(nullptr, "first") == 1);
  CHECK(lmaSkipProblem(nullptr, "second") == 0);
  dialog.Press("Reactivate");
  CHECK(WaitUntil([&] { return !dialog.Control(IDC_REACTIVATE).IsEnabled(); }));
  dialog.Press("Close");
  CHECK(browse.Result() == 2);
  CHECK(Count() == 0);
}

TEST_CASE("the dialog opens at its saved place, unless that is off the screen") {
  const RECT saved = FrameWhenOpenedAt("33,44");
  CHECK((saved.left == 33 && saved.top == 44));

  const RECT rescued = FrameWhenOpenedAt("9000,44");
  CHECK((rescued.left >= 0 && rescued.right <= GetSystemMetrics(SM_CXSCREEN)));
  CHECK(mw::ReadIniString(GetSettingsIniPath(), "GEOMETRY", "MW_LMA") ==
        std::to_string(rescued.left) + ',' + std::to_string(rescued.top));
}

TEST_CASE("a list box that runs out of space is reported once, and keeps what it has") {
  for (const char* id : {"a", "b", "c"}) REQUIRE(lmaAddProblem(nullptr, id, "text"));
  const ImportPatch full("SendMessageA", SendToFullList, GetModuleHandleA("mwlma32.dll"));
  ExpectBoxes boxes({IDOK});
  Async browse([] { return lmaBrowse(nullptr); });
  CHECK(boxes.Next().text.starts_with("There are too many active problem filters"));
  const Window dialog = WaitForWindow(kDialogTitle);
  CHECK(dialog.Control(IDC_ENTRIES).Send(LB_GETCOUNT) == 1);
  dialog.Close();
  CHECK(browse.Result() == 2);
  for (const char* id : {"a", "b", "c"}) lmaRemoveProblem(nullptr, id);
}
