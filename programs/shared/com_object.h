// The parts that every COM object of ours has alike.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <functional>

#include "support/com.h"
#include "support/system.h"

namespace mw {

// An object on the heap, for one thread, that starts with its creator's reference.
template <typename First, typename... Others>
class ComObject : public First, public Others... {
 public:
  HRESULT WINAPI QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    *object = id == IID_IUnknown || id == alias_ ? static_cast<First*>(this) : nullptr;
    Offer<First>(id, object);
    (Offer<Others>(id, object), ...);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  ULONG WINAPI AddRef() override { return ++references_; }

  ULONG WINAPI Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // `alias` is one more identifier to which the first interface answers: its base, or a dispatch interface.
  explicit ComObject(REFIID alias = IID_IUnknown) : alias_(alias) {}
  virtual ~ComObject() = default;

 private:
  template <typename Interface>
  void Offer(REFIID id, void** object) {
    if (id == __uuidof(Interface)) *object = static_cast<Interface*>(this);
  }

  IID alias_;
  ULONG references_ = 1;
};

// An automation object without type information.
template <typename... Others>
class DispatchObject : public ComObject<IDispatch, Others...> {
 public:
  HRESULT WINAPI GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT WINAPI GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT WINAPI GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

  HRESULT WINAPI Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
    if (!arguments) return E_INVALIDARG;
    VARIANT unwanted{};
    const HRESULT outcome = Guarded(E_FAIL, [&] { return Call(member, *arguments, result ? *result : unwanted); });
    VariantClear(&unwanted);
    return outcome;
  }

 protected:
  using ComObject<IDispatch, Others...>::ComObject;

  virtual HRESULT Call(DISPID member, DISPPARAMS& arguments, VARIANT& result) = 0;
};

// Hands out the objects that `create` makes, each with one reference.
class ClassFactory : public ComObject<IClassFactory> {
 public:
  explicit ClassFactory(std::function<IUnknown*()> create) : create_(std::move(create)) {}

  HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID id, void** object) override {
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return Guarded(E_OUTOFMEMORY, [&] { return ComPtr<IUnknown>(create_())->QueryInterface(id, object); });
  }
  HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

 private:
  std::function<IUnknown*()> create_;
};

}  // namespace mw
