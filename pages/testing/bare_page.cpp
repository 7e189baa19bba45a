// A page window with placeholders, and the records of a check-up.
#include "pages/testing/bare_page.h"

#include "interfaces/halostage.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::test {
namespace {

HWND MakeWindow(DWORD style, HWND parent) {
  constexpr int kSide = 400;
  return CreateWindowA("Static", "", style | WS_VISIBLE, 0, 0, kSide, kSide, parent, nullptr, nullptr, nullptr);
}

}  // namespace

BarePage::BarePage(const char* library, std::initializer_list<const char*> controls)
    : library_(LoadLibraryA(library)),
      notify_(FindExport<decltype(DLAFNotifyProc)>(library_.Get(), "DLAFNotifyProc")),
      page_(MakeWindow(WS_POPUP, nullptr)) {
  REQUIRE(static_cast<bool>(notify_));
  SetPropA(page_, halostage::kNotifyProcProperty, reinterpret_cast<void*>(notify_));
  for (const char* name : controls) {
    SetPropA(page_, (std::string(halostage::kDataPropertyPrefix) + name).c_str(), MakeWindow(WS_CHILD, page_));
  }
  CheckUpState::values() = {&samples.Manager(), &samples.Problems()};
  persistence = {.package = 1, .viewMode = ViewMode::Critical};
}

BarePage::~BarePage() {
  Send(AF_OCX_DEACTIVATE);
  DestroyWindow(page_);
}

int BarePage::Send(int command, LPARAM lParam) const {
  return notify_(page_, WM_COMMAND, MAKEWPARAM(command, 0), lParam);
}

void BarePage::DoubleClick(const char* listName) const {
  Control(listName).Send(WM_COMMAND, MAKEWPARAM(0, LBN_DBLCLK), reinterpret_cast<LPARAM>(List(listName).Get()));
}

std::string BarePage::Usable(std::initializer_list<const char*> names) const {
  std::vector<std::string> usable;
  for (const char* name : names) {
    if (Control(name).IsVisible() && Control(name).IsEnabled()) usable.emplace_back(name);
  }
  return Join(usable, " ");
}

}  // namespace mw::test
