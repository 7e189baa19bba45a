// Sort keys, and the reading of a stored list into the index.
#include "undo/engine/store/sibling_index.h"

#include <windows.h>

namespace undo {
namespace {

std::string LocaleSortKey(const std::string& text) {
  constexpr DWORD kFlags = LCMAP_SORTKEY | NORM_IGNORECASE;
  constexpr size_t kMostBytesPerCharacter = 8;
  constexpr size_t kSeparatorBytes = 16;
  std::string key(text.size() * kMostBytesPerCharacter + kSeparatorBytes, '\0');
  key.resize(LCMapStringA(LOCALE_USER_DEFAULT, kFlags, text.c_str(), -1, key.data(), static_cast<int>(key.size())));
  return key;
}

}  // namespace

std::string SortKey(const NodeName& name) {
  if (name.code != 0) {
    // No sort key of a text begins with a zero byte, and the codes differ only in their lowest.
    return {'\0', static_cast<char>(~name.code)};
  }
  std::string folded(name.text);
  CharUpperBuffA(folded.data(), folded.size());
  // The locale calls some different names equal ("ss" and a sharp s, say), so the text itself breaks the tie.
  return LocaleSortKey(folded) + folded;
}

SiblingIndex::List& SiblingIndex::At(const DifImage& image, DifOffset head) {
  if (const auto known = lists_.find(head); known != lists_.end()) {
    return known->second;
  }
  List list;
  for (auto offset = image.Load<DifOffset>(head); offset != 0; offset = image.Node(offset).next) {
    const uint32_t name = image.Node(offset).name;
    list.emplace_hint(list.end(), SortKey(name >= kFirstNameCode ? NodeName{{}, name} : NodeName{image.String(name)}),
                      offset);
  }
  return lists_[head] = std::move(list);
}

}  // namespace undo
