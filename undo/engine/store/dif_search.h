// The filtered search behind MAKEDIF_FindFirst and MAKEDIF_FindNext.
#pragma once

#include <string>
#include <string_view>

#include "undo/engine/store/dif_image.h"

namespace undo {

class DifSearch {
 public:
  DifSearch(uint32_t kinds, uint32_t states, std::string_view path, std::string_view section, std::string_view name);

  /// The next node that matches; 0 from the end on.
  DifOffset Next(const DifImage& image);

 private:
  bool Passes(const DifImage& image, DifOffset node) const;

  uint32_t kinds_;
  uint32_t states_;
  // The filters are kept in upper case; an empty one lets everything pass.
  std::string prefix_;
  std::string wholePath_;
  std::string ownName_;
  std::string section_;
  std::string name_;
  bool started_ = false;
  DifOffset current_ = 0;
};

}  // namespace undo
