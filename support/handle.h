// One owner for every handle: each closes what it holds when it goes out of scope.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace mw {

// Owns a value that `Close` releases. Null and INVALID_HANDLE_VALUE both mean "nothing", and Get() then gives null.
template <typename T, auto Close>
class Owner {
 public:
  Owner() = default;
  explicit Owner(T value) { Reset(value); }
  Owner(Owner&& other) noexcept : value_(other.Release()) {}
  Owner& operator=(Owner&& other) noexcept {
    Reset(other.Release());
    return *this;
  }
  ~Owner() { Reset(); }

  explicit operator bool() const { return value_ != T{}; }
  T Get() const { return value_; }
  T Release() { return std::exchange(value_, T{}); }

  void Reset(T value = {}) {
    const T old = std::exchange(value_, value == reinterpret_cast<T>(INVALID_HANDLE_VALUE) ? T{} : value);
    if (old) Close(old);
  }

 private:
  T value_{};
};

namespace detail {
// The address of an imported function is no constant, so the template cannot name one.
inline void CloseKernelHandle(HANDLE handle) { CloseHandle(handle); }
inline void CloseSearch(HANDLE search) { FindClose(search); }
inline void CloseKey(HKEY key) { RegCloseKey(key); }
inline void CloseModule(HMODULE module) { FreeLibrary(module); }
inline void CloseGlobal(HGLOBAL memory) { GlobalFree(memory); }
inline void CloseView(void* view) { UnmapViewOfFile(view); }
inline void CloseGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void CloseDc(HDC dc) { DeleteDC(dc); }
inline void CloseIcon(HICON icon) { DestroyIcon(icon); }
inline void CloseMenu(HMENU menu) { DestroyMenu(menu); }

struct Free {
  void operator()(void* memory) const { std::free(memory); }
};
}  // namespace detail

using Handle = Owner<HANDLE, detail::CloseKernelHandle>;
using SearchHandle = Owner<HANDLE, detail::CloseSearch>;
using KeyHandle = Owner<HKEY, detail::CloseKey>;
using Module = Owner<HMODULE, detail::CloseModule>;
using GlobalMemory = Owner<HGLOBAL, detail::CloseGlobal>;
using MappedView = Owner<void*, detail::CloseView>;
using Bitmap = Owner<HBITMAP, detail::CloseGdiObject>;
using Brush = Owner<HBRUSH, detail::CloseGdiObject>;
using Font = Owner<HFONT, detail::CloseGdiObject>;
using Pen = Owner<HPEN, detail::CloseGdiObject>;
using CreatedDc = Owner<HDC, detail::CloseDc>;
using Icon = Owner<HICON, detail::CloseIcon>;
using Menu = Owner<HMENU, detail::CloseMenu>;

// Memory from malloc, the heap that all deliverables share.
template <typename T>
using Malloced = std::unique_ptr<T, detail::Free>;

// Runs an action when the scope is left, for the clean-up that has no owner type.
template <typename Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() {
    if (armed_) action_();
  }

  void Dismiss() { armed_ = false; }

 private:
  Action action_;
  bool armed_ = true;
};

}  // namespace mw
