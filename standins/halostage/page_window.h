// The window that shows one document: its text, its links and its controls. It scrolls when the document is too long.
#pragma once

#include <functional>
#include <vector>

#include "standins/halostage/document.h"
#include "standins/halostage/text_layout.h"
#include "support/window.h"

namespace mw::halostage {

class PageWindow : public CustomWindow {
 public:
  struct Control {
    ControlDescription spec;
    HWND window;
  };

  // A link of the text is a control without a name whose command is the link's target.
  using PressHandler = std::function<void(const ControlDescription&)>;

  PageWindow(Document document, const Fonts& fonts, PressHandler onPress);

  // Creates the window, hidden. Its window text is the document's text.
  bool Open(HWND frame, int id);

  const Document& Content() const { return document_; }
  const std::vector<Control>& Controls() const { return controls_; }

  // Presses the first usable control that has the flag.
  void PressFlagged(bool ControlDescription::*flag) const;

  // Shows the tab of that name as the current one.
  void MarkTab(const std::string& name);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void AddControl(const ControlDescription& spec);
  void AddLinks(const Block& block);
  const Control* ControlOf(HWND window) const;
  void OnPress(HWND button) const;
  bool ShowHandCursor(HWND over) const;
  HBRUSH PrepareStatic(HDC dc, HWND window) const;
  void DrawButton(const DRAWITEMSTRUCT& item);
  void Paint() const;

  void Arrange();
  void PlaceControls() const;
  void OnScrollBar(int request, int thumb);
  void ScrollTo(int position);
  void ScrollIntoView(HWND control);
  SIZE ClientSize() const;

  Document document_;
  const Fonts& fonts_;
  PressHandler onPress_;
  COLORREF background_;
  Brush backgroundBrush_;
  std::vector<Control> controls_;
  TextLayout layout_;
  std::string currentTab_;
  int scrolled_ = 0;
  bool arranging_ = false;
};

// Whether the user can reach the window: it and all its parents are visible and enabled.
bool IsUsable(HWND window);

}  // namespace mw::halostage
