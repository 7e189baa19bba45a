// The frame of the host's COM objects, and the class through which a page finds the host.
#pragma once

#include "interfaces/halostage.h"

namespace mw::halostage {

// For an object that the host owns and that outlives every page, so that references need no counting.
template <typename Interface, const IID& InterfaceId = IID_IUnknown>
class HostObject : public Interface {
 public:
  HRESULT WINAPI QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    *object = id == IID_IUnknown || id == InterfaceId ? static_cast<Interface*>(this) : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  ULONG WINAPI AddRef() override { return 1; }
  ULONG WINAPI Release() override { return 1; }
};

// While it lives, the class AppFrameLocator can be created in this process and answers with `frame`.
class FrameLocatorClass : public HostObject<IClassFactory, IID_IClassFactory> {
 public:
  explicit FrameLocatorClass(HWND frame);
  FrameLocatorClass(const FrameLocatorClass&) = delete;
  FrameLocatorClass& operator=(const FrameLocatorClass&) = delete;
  ~FrameLocatorClass();

  HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID id, void** object) override;
  HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

 private:
  struct Locator : HostObject<IAppFrameLocator, IID_IAppFrameLocator> {
    HRESULT WINAPI GetFrameWindow(HWND* window) override;

    HWND frame = nullptr;
  };

  Locator locator_;
  DWORD registration_ = 0;
};

}  // namespace mw::halostage
