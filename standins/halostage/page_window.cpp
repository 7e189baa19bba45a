// The window that shows one document.
#include "standins/halostage/page_window.h"

#include <algorithm>

#include "standins/halostage/button_painter.h"
#include "standins/halostage/control_window.h"

namespace mw::halostage {
namespace {

constexpr int kFirstControlId = 100;
constexpr int kScrollStep = 40;
// lParam: a button that was clicked. The press is handled only after the button has finished with the click, because
// the page may keep the thread for minutes.
constexpr UINT kPressedMessage = WM_APP;
// The oldest of our systems lack it, and keep the arrow.
constexpr WORD kHandCursor = 32649;

COLORREF BackgroundOf(const Document& document) {
  if (!document.backgroundRgb) return kPageColor;
  // HTML has red in the high byte, the system in the low one.
  const uint32_t reversed = *document.backgroundRgb;
  return RGB(GetBValue(reversed), GetGValue(reversed), GetRValue(reversed));
}

}  // namespace

bool IsUsable(HWND window) {
  if (!IsWindowVisible(window)) return false;
  while (window && IsWindowEnabled(window)) window = GetParent(window);
  return !window;
}

PageWindow::PageWindow(Document document, const Fonts& fonts, PressHandler onPress)
    : document_(std::move(document)),
      fonts_(fonts),
      onPress_(std::move(onPress)),
      background_(BackgroundOf(document_)),
      backgroundBrush_(CreateSolidBrush(background_)) {}

bool PageWindow::Open(HWND frame, int id) {
  if (!Create({.className = "HalostagePage",
               .title = document_.PlainText(),
               .style = WS_CHILD | WS_CLIPCHILDREN,
               .extendedStyle = WS_EX_CONTROLPARENT,
               .parent = frame,
               .id = id})) {
    return false;
  }
  // The order of creation is the order of the Tab key.
  for (const Block& block : document_.blocks) {
    AddLinks(block);
    if (block.kind != Block::Kind::Object) continue;
    for (const ControlDescription& control : document_.object.controls) AddControl(control);
  }
  return true;
}

void PageWindow::AddControl(const ControlDescription& spec) {
  controls_.push_back({spec, CreateControlWindow(Window(), kFirstControlId + controls_.size(), spec, fonts_)});
}

void PageWindow::AddLinks(const Block& block) {
  for (const TextRun& run : block.runs) {
    if (run.link.empty()) continue;
    AddControl({.kind = ControlKind::Link, .text = ReplaceAll(Trim(run.text), "&", "&&"), .command = run.link});
  }
}

const PageWindow::Control* PageWindow::ControlOf(HWND window) const {
  const auto found = std::ranges::find(controls_, window, &Control::window);
  return found == controls_.end() ? nullptr : &*found;
}

void PageWindow::PressFlagged(bool ControlDescription::*flag) const {
  const auto found = std::ranges::find_if(
      controls_, [&](const Control& control) { return control.spec.*flag && IsUsable(control.window); });
  if (found != controls_.end()) PostMessageA(Window(), kPressedMessage, 0, reinterpret_cast<LPARAM>(found->window));
}

void PageWindow::MarkTab(const std::string& name) {
  currentTab_ = name;
  for (const Control& control : controls_) InvalidateRect(control.window, nullptr, FALSE);
}

LRESULT PageWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) PostMessageA(Window(), kPressedMessage, 0, lParam);
      return 0;
    case kPressedMessage:
      OnPress(reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_SETCURSOR:
      if (ShowHandCursor(reinterpret_cast<HWND>(wParam))) return TRUE;
      break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(PrepareStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_DRAWITEM:
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
      Arrange();
      return 0;
    case WM_VSCROLL:
      OnScrollBar(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      ScrollTo(scrolled_ - GET_WHEEL_DELTA_WPARAM(wParam) * kScrollStep / WHEEL_DELTA);
      return 0;
  }
  return CustomWindow::OnMessage(message, wParam, lParam);
}

void PageWindow::OnPress(HWND button) const {
  // The second of two quick clicks arrives when the first may have disabled the button.
  const Control* control = ControlOf(button);
  if (control && IsUsable(button)) onPress_(control->spec);
}

bool PageWindow::ShowHandCursor(HWND over) const {
  const Control* control = ControlOf(over);
  if (!control || (control->spec.kind != ControlKind::Link && control->spec.kind != ControlKind::Task)) return false;
  const HCURSOR hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(kHandCursor));
  if (hand) SetCursor(hand);
  return hand != nullptr;
}

HBRUSH PageWindow::PrepareStatic(HDC dc, HWND window) const {
  const Control* control = ControlOf(window);
  SetTextColor(dc, TextColorOn(background_, control ? StyleOf(control->spec.kind) : TextStyle::Body));
  SetBkColor(dc, background_);
  return backgroundBrush_.Get();
}

void PageWindow::DrawButton(const DRAWITEMSTRUCT& item) {
  const Control* control = ControlOf(item.hwndItem);
  if (!control) return;
  ButtonPainter(item, control->spec, fonts_, background_).Paint(EqualNoCase(control->spec.name, currentTab_));
  const bool gainedFocus = item.itemAction == ODA_FOCUS && (item.itemState & ODS_FOCUS);
  if (gainedFocus) ScrollIntoView(item.hwndItem);
}

void PageWindow::Paint() const {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(Window(), &paint);
  const ScopeExit endPaint([&] { EndPaint(Window(), &paint); });
  FillRect(dc, &paint.rcPaint, backgroundBrush_.Get());
  SetBkMode(dc, TRANSPARENT);
  for (const PlacedText& word : layout_.words) {
    const Selection font(dc, fonts_.For(word.style));
    SetTextColor(dc, TextColorOn(background_, word.style));
    TextOutA(dc, word.position.x, word.position.y - scrolled_, word.text.c_str(), word.text.size());
  }
  for (RECT rule : layout_.rules) {
    OffsetRect(&rule, 0, -scrolled_);
    FillColor(dc, rule, kBorderColor);
  }
}

SIZE PageWindow::ClientSize() const {
  RECT client{};
  GetClientRect(Window(), &client);
  return {client.right, client.bottom};
}

void PageWindow::Arrange() {
  // Showing or hiding the scroll bar changes the width and sends another WM_SIZE; the second round allows for that.
  if (std::exchange(arranging_, true)) return;
  const ScopeExit done([this] { arranging_ = false; });
  for (int round = 0; round < 2; ++round) {
    const SIZE size = ClientSize();
    layout_ = LayOut(document_, WindowDc(Window()).Get(), fonts_, size);
    const SCROLLINFO range = {sizeof range, SIF_RANGE | SIF_PAGE, 0, layout_.height - 1, static_cast<UINT>(size.cy)};
    scrolled_ = SetScrollInfo(Window(), SB_VERT, &range, TRUE);
    if (ClientSize().cx == size.cx) break;
  }
  PlaceControls();
}

void PageWindow::PlaceControls() const {
  const SIZE designed = {document_.object.width, document_.object.height};
  auto link = layout_.links.begin();
  for (const Control& control : controls_) {
    RECT area = control.spec.name.empty() ? *link++ : PlaceControl(control.spec, designed, layout_.object);
    OffsetRect(&area, 0, -scrolled_);
    MoveWindow(control.window, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
  }
  RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void PageWindow::OnScrollBar(int request, int thumb) {
  const int screenful = ClientSize().cy - kScrollStep;
  switch (request) {
    case SB_LINEUP:
      return ScrollTo(scrolled_ - kScrollStep);
    case SB_LINEDOWN:
      return ScrollTo(scrolled_ + kScrollStep);
    case SB_PAGEUP:
      return ScrollTo(scrolled_ - screenful);
    case SB_PAGEDOWN:
      return ScrollTo(scrolled_ + screenful);
    case SB_THUMBTRACK:
      return ScrollTo(thumb);
  }
}

void PageWindow::ScrollTo(int position) {
  position = std::max<int>(0, std::min<int>(position, layout_.height - ClientSize().cy));
  if (position == scrolled_) return;
  scrolled_ = position;
  SetScrollPos(Window(), SB_VERT, position, TRUE);
  PlaceControls();
}

void PageWindow::ScrollIntoView(HWND control) {
  RECT area{};
  GetWindowRect(control, &area);
  MapWindowPoints(HWND_DESKTOP, Window(), reinterpret_cast<POINT*>(&area), 2);
  const int overhang = area.bottom - ClientSize().cy;
  if (area.top < 0) {
    ScrollTo(scrolled_ + area.top);
  } else if (overhang > 0) {
    ScrollTo(scrolled_ + overhang);
  }
}

}  // namespace mw::halostage
