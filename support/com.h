// Owners for COM interfaces and for COM itself. Link ole32 for ComScope, and uuid for the standard identifiers.
#pragma once

#include <windows.h>

#include <objbase.h>

#include <utility>

namespace mw {

// Holds one reference. The constructor takes over the caller's reference; a copy adds one.
template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(Interface* object) : object_(object) {}
  ComPtr(const ComPtr& other) : object_(other.object_) {
    if (object_) object_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : object_(other.Detach()) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  explicit operator bool() const { return object_ != nullptr; }
  Interface* operator->() const { return object_; }
  Interface* Get() const { return object_; }
  Interface* Detach() { return std::exchange(object_, nullptr); }

  void Reset() {
    if (Interface* object = Detach()) object->Release();
  }

  // For a call's out parameter.
  Interface** Put() {
    Reset();
    return &object_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  template <typename Other>
  ComPtr<Other> Query(REFIID id) const {
    ComPtr<Other> other;
    if (object_) object_->QueryInterface(id, other.PutVoid());
    return other;
  }

 private:
  Interface* object_ = nullptr;
};

// Keeps COM initialised on the calling thread.
class ComScope {
 public:
  ComScope() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  ~ComScope() {
    if (initialised_) CoUninitialize();
  }

 private:
  bool initialised_;
};

}  // namespace mw
