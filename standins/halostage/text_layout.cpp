// Flows a document's blocks down a window.
#include "standins/halostage/text_layout.h"

#include <algorithm>

#include "support/window.h"

namespace mw::halostage {
namespace {

constexpr int kBlockGap = 10;
constexpr int kLineGap = 2;
constexpr int kIndentWidth = 24;

class Flow {
 public:
  Flow(const Document& document, HDC dc, const Fonts& fonts, int width)
      : document_(document), dc_(dc), fonts_(fonts), right_(width - document.sideMargin), y_(document.topMargin) {}

  TextLayout Run(int objectHeight) {
    for (const Block& block : document_.blocks) {
      if (&block != &document_.blocks.front() && block.kind != Block::Kind::Line) y_ += kBlockGap;
      x_ = left_ = document_.sideMargin + block.indent * kIndentWidth;
      if (block.kind == Block::Kind::Rule) layout_.rules.push_back(PlaceBand(1));
      if (block.kind == Block::Kind::Object) layout_.object = PlaceBand(objectHeight);
      for (const TextRun& run : block.runs) PlaceRun(run);
      EndLine();
    }
    layout_.height = y_ + document_.topMargin;
    return std::move(layout_);
  }

 private:
  RECT PlaceBand(int height) {
    y_ += height;
    return {left_, y_ - height, right_, y_};
  }

  void PlaceRun(const TextRun& run) {
    const Selection font(dc_, run.link.empty() ? fonts_.For(run.style) : fonts_.Link());
    if (!run.link.empty()) {
      layout_.links.push_back(Place(run.text));
      return;
    }
    for (std::string_view rest = run.text; !rest.empty();) {
      const std::string_view word = rest.substr(0, std::min(rest.find(' '), rest.size() - 1) + 1);
      const RECT area = Place(word);
      layout_.words.push_back({{area.left, area.top}, std::string(word), run.style});
      rest.remove_prefix(word.size());
    }
  }

  // The blank at the end of a piece takes room, but never causes a new line.
  RECT Place(std::string_view piece) {
    const SIZE size = Measure(TrimRight(piece));
    if (x_ > left_ && x_ + size.cx > right_) EndLine();
    const RECT area = {x_, y_, std::min<LONG>(x_ + size.cx + 1, right_), y_ + size.cy};
    x_ += Measure(piece).cx;
    lineHeight_ = std::max<int>(lineHeight_, size.cy + kLineGap);
    return area;
  }

  SIZE Measure(std::string_view text) const {
    SIZE size{};
    GetTextExtentPoint32A(dc_, text.data(), text.size(), &size);
    return size;
  }

  void EndLine() {
    y_ += std::exchange(lineHeight_, 0);
    x_ = left_;
  }

  const Document& document_;
  HDC dc_;
  const Fonts& fonts_;
  TextLayout layout_;
  int left_ = 0;
  int right_;
  int x_ = 0;
  int y_;
  int lineHeight_ = 0;
};

}  // namespace

TextLayout LayOut(const Document& document, HDC dc, const Fonts& fonts, SIZE window) {
  const PageObject& object = document.object;
  TextLayout layout = Flow(document, dc, fonts, window.cx).Run(object.height);
  const int spare = window.cy - layout.height;
  const bool grows = std::ranges::any_of(object.controls, [](const auto& control) { return control.anchors.bottom; });
  return grows && spare > 0 ? Flow(document, dc, fonts, window.cx).Run(object.height + spare) : layout;
}

}  // namespace mw::halostage
