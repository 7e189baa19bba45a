// Sees the messages of a window that someone else has made.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace mw {

// A module can have one on a window at a time. It ends with its object or its window, whichever goes first.
class Subclass {
 public:
  // Answers a message, or gives nothing to pass it on to the previous procedure. It may destroy the Subclass.
  using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

  // A window property that is set for as long as the subclass lasts. One without a name is not set.
  struct Property {
    const char* name;
    void* value;
  };

  Subclass() = default;
  Subclass(const Subclass&) = delete;
  Subclass& operator=(const Subclass&) = delete;
  ~Subclass() { Detach(); }

  // After a failure the window is as it was.
  bool Attach(HWND window, Handler handler, Property property = {});
  void Detach();

  // Null unless it is attached.
  HWND Window() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  WNDPROC previous_ = nullptr;
  Handler handler_;
  const char* propertyName_ = nullptr;
};

}  // namespace mw
