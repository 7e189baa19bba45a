// The class through which a page finds the host.
#include "standins/halostage/com_objects.h"

namespace mw::halostage {

FrameLocatorClass::FrameLocatorClass(HWND frame) {
  locator_.frame = frame;
  CoRegisterClassObject(CLSID_AppFrameLocator, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration_);
}

FrameLocatorClass::~FrameLocatorClass() { CoRevokeClassObject(registration_); }

HRESULT FrameLocatorClass::CreateInstance(IUnknown* outer, REFIID id, void** object) {
  return outer ? CLASS_E_NOAGGREGATION : locator_.QueryInterface(id, object);
}

HRESULT FrameLocatorClass::Locator::GetFrameWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = frame;
  return S_OK;
}

}  // namespace mw::halostage
