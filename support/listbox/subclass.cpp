// Replaces a window's procedure and puts it back.
#include "support/listbox/subclass.h"

#include <string>
#include <utility>

#include "support/system.h"
#include "support/text.h"

namespace mw {
namespace {

// Every module has its own copy of this code, and so needs a name of its own.
const char* OwnPropertyName() {
  static const std::string name = Format("MwSubclass%p", static_cast<void*>(ThisModule()));
  return name.c_str();
}

}  // namespace

bool Subclass::Attach(HWND window, Handler handler, Property property) {
  if (window_ || !IsWindow(window) || GetPropA(window, OwnPropertyName())) return false;
  window_ = window;
  handler_ = std::move(handler);
  propertyName_ = property.name;
  if (SetPropA(window, OwnPropertyName(), this) &&
      (!property.name || SetPropA(window, property.name, property.value))) {
    previous_ = reinterpret_cast<WNDPROC>(SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(Procedure)));
  }
  if (!previous_) Detach();
  return window_ != nullptr;
}

void Subclass::Detach() {
  if (!window_) return;
  if (previous_) SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG>(previous_));
  if (propertyName_) RemovePropA(window_, propertyName_);
  RemovePropA(window_, OwnPropertyName());
  window_ = nullptr;
  previous_ = nullptr;
}

LRESULT CALLBACK Subclass::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<Subclass*>(GetPropA(window, OwnPropertyName()));
  if (!self) return DefWindowProcA(window, message, wParam, lParam);

  // Copies, because the handler may destroy `self`.
  const WNDPROC previous = self->previous_;
  if (message == WM_NCDESTROY) {
    self->Detach();
  } else if (const auto answer =
                 Guarded(std::nullopt, [&] { return Handler(self->handler_)(message, wParam, lParam); })) {
    return *answer;
  }
  return IsWindow(window) ? CallWindowProcA(previous, window, message, wParam, lParam) : 0;
}

}  // namespace mw
