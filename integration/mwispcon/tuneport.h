// The update product's connection library and connection program.
#pragma once

#include <string>

#include "support/handle.h"

namespace mw::isp {

class Tuneport {
 public:
  // Loads the library from the product's folder, and from nowhere else.
  Tuneport();

  bool IsLoaded() const { return static_cast<bool>(library_); }

  bool CanTell() const;
  int HasConnection(HWND owner) const;
  int Dial(HWND owner) const;
  void StartConnectionProgram() const;

 private:
  std::string folder_;
  Module library_;
};

}  // namespace mw::isp
