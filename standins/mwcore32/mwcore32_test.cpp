// The parts of the core library that do more than pass a call on.
#include "interfaces/mwcore32.h"

#include "support/window.h"
#include "testkit/testkit.h"

using namespace mw::test;

namespace {

constexpr int kExitCode = 7;
std::string labelSeen;
bool ownerWasEnabled = true;

LRESULT CALLBACK CloseAtOnce(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) PostMessageA(window, WM_CLOSE, 0, 0);
  if (message == WM_CLOSE) {
    labelSeen = mw::WindowText(GetDlgItem(window, 1003));
    ownerWasEnabled = IsWindowEnabled(GetWindow(window, GW_OWNER));
  }
  if (message == WM_DESTROY) PostQuitMessage(kExitCode);
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TEST_CASE("a dialog of its own class runs modally, and its quit message does not end the caller's loop") {
  const WNDCLASSA ownClass = {.lpfnWndProc = CloseAtOnce,
                              .cbWndExtra = DLGWINDOWEXTRA,
                              .hInstance = mw::ThisModule(),
                              .lpszClassName = "CoreTestWindow"};
  REQUIRE(RegisterClassA(&ownClass));
  REQUIRE(InitCoreLibrary());
  REQUIRE(InitCoreLibrary());
  const HWND owner = ShowStatusWindow(nullptr, mw::ThisModule(), 101);
  CHECK(mw::WindowText(owner) == "Building a sound card database...");
  Window(owner).Screenshot("status-window");

  CHECK(RunModalDialog(mw::ThisModule(), MAKEINTRESOURCEA(103), owner, nullptr, 0) == kExitCode);
  CHECK(labelSeen == "A label");
  CHECK_FALSE(ownerWasEnabled);
  CHECK(IsWindowEnabled(owner));
  CHECK(mw::PumpMessages());
  CloseStatusWindow(owner);
  CHECK_FALSE(IsWindow(owner));
}

TEST_CASE("the key colour of a bitmap lets the background through") {
  constexpr COLORREF kMagenta = RGB(255, 0, 255);
  constexpr COLORREF kRed = RGB(255, 0, 0);
  constexpr COLORREF kBlue = RGB(0, 0, 255);
  const mw::WindowDc screen(nullptr);
  const mw::CreatedDc dc(CreateCompatibleDC(screen.Get()));
  const auto twoPixels = [&](COLORREF left, COLORREF right) {
    mw::Bitmap bitmap(CreateCompatibleBitmap(screen.Get(), 2, 1));
    const mw::Selection selected(dc.Get(), bitmap.Get());
    SetPixel(dc.Get(), 0, 0, left);
    SetPixel(dc.Get(), 1, 0, right);
    return bitmap;
  };
  const mw::Bitmap picture = twoPixels(kMagenta, kRed);
  const mw::Bitmap target = twoPixels(kBlue, kBlue);
  const mw::Selection selected(dc.Get(), target.Get());

  CHECK(DrawTransparentBitmap(dc.Get(), picture.Get(), 0, 0, kMagenta));
  CHECK(GetPixel(dc.Get(), 0, 0) == kBlue);
  CHECK(GetPixel(dc.Get(), 1, 0) == kRed);
}

TEST_CASE("a write that fails inside the buffer is reported by the close") {
  const ScratchFolder folder;
  for (const bool fails : {false, true}) {
    BufferedFile* file = OpenBufferedFile((folder / "a.txt").c_str(), BufferedFileMode::Write, 4096);
    CHECK(WriteBufferedText(file, "one\r\n") == 5);
    const FailingWrite failing(fails ? 1 : 100);
    const int closed = CloseBufferedFile(file);
    CHECK(closed == (fails ? -1 : 0));
    CHECK(folder.Read("a.txt") == (fails ? "" : "one\r\n"));
  }
}

TEST_CASE("placeholders are expanded once") {
  char title[kExpandedTitleSize] = "%0: %1 and %2, 100%";
  ExpandPlaceholders(title, 12, "%2", "b");
  CHECK(std::string(title) == "12: %2 and b, 100%");
}

TEST_CASE("a profile falls back on its defaults file") {
  const ScratchFolder folder;
  ZProfile profile((folder / "own.ini").c_str(), folder.Write("defaults.ini", "[s]\r\na=1\r\nb=2\r\n").c_str());
  CHECK(profile.WriteProfileStringA("s", "a", "own"));
  char value[8];
  for (const auto& [key, expected] : {std::pair{"a", "own"}, {"b", "2"}, {"c", "none"}}) {
    profile.GetProfileStringA("s", key, "none", value, sizeof value);
    CHECK(std::string(value) == expected);
  }
}
