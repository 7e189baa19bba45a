// Which filter a path stands for, and the test of a node against it.
#include "undo/engine/store/dif_search.h"

#include "support/path.h"
#include "undo/engine/store/dif_walk.h"
#include "undo/engine/util/path_text.h"

namespace undo {
namespace {

bool Allows(const std::string& filter, std::string_view text) { return filter.empty() || filter == mw::FoldCase(text); }

}  // namespace

DifSearch::DifSearch(uint32_t kinds, uint32_t states, std::string_view path, std::string_view section,
                     std::string_view name)
    : kinds_(kinds), states_(states) {
  const PathParts parts = SplitPath(path);
  if (parts.drive.empty() && parts.folder.empty()) {
    ownName_ = mw::FoldCase(path);
    return;
  }
  if (parts.name.empty() && parts.extension.empty()) {
    prefix_ = mw::FoldCase(WithoutFinalBackslash(path));
  } else {
    wholePath_ = mw::FoldCase(path);
  }
  if ((kinds & (MAKEDIF_TYPE_CONTAINERS | MAKEDIF_TYPE_FILE)) == 0) {
    section_ = mw::FoldCase(section);
    name_ = mw::FoldCase(name);
  }
}

DifOffset DifSearch::Next(const DifImage& image) {
  if (started_ && current_ == 0) return 0;
  current_ = started_ ? NextNode(image, current_) : FirstNode(image);
  started_ = true;
  while (current_ != 0 && !Passes(image, current_)) current_ = NextNode(image, current_);
  return current_;
}

bool DifSearch::Passes(const DifImage& image, DifOffset node) const {
  const DifNode stored = image.Node(node);
  if (!stored.Matches(kinds_, states_) || !Allows(ownName_, OwnName(image, stored))) return false;
  const auto names = NamesOf(image, node);
  return names && Allows(wholePath_, names->path) && mw::FoldCase(names->path).starts_with(prefix_) &&
         Allows(section_, names->section) && Allows(name_, names->name);
}

}  // namespace undo
