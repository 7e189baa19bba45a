// The tests' browser control, which is its own document and its own connection point.
#include "programs/test_control/test_control.h"

#include <docobj.h>
#include <exdisp.h>
#include <exdispid.h>

#include "programs/shared/com_object.h"
#include "support/bstr.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"

namespace {

constexpr DISPID kNavigate = 104;
constexpr DISPID kDocument = 203;
constexpr UINT kLoadingTime = 300;

mw::ComPtr<IDispatch> listener;

void CALLBACK FinishLoading(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (!listener) return;
  DISPPARAMS none{};
  for (const DISPID event : {DISPID_NAVIGATECOMPLETE, DISPID_DOWNLOADCOMPLETE}) {
    listener->Invoke(event, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
  }
}

class Control : public mw::DispatchObject<IConnectionPointContainer, IConnectionPoint, IOleCommandTarget> {
  HRESULT Call(DISPID member, DISPPARAMS& arguments, VARIANT& result) override {
    if (member == kNavigate) {
      page_ = mw::BstrText(arguments.rgvarg[arguments.cArgs - 1].bstrVal);
      SetTimer(nullptr, 0, kLoadingTime, FinishLoading);
      return S_OK;
    }
    if (member != kDocument) return DISP_E_MEMBERNOTFOUND;
    result.vt = VT_DISPATCH;
    return QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&result.pdispVal));
  }

  HRESULT WINAPI FindConnectionPoint(REFIID events, IConnectionPoint** point) override {
    if (events != DIID_DWebBrowserEvents) return E_NOINTERFACE;
    return QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(point));
  }
  HRESULT WINAPI Advise(IUnknown* sink, DWORD* cookie) override {
    *cookie = 1;
    return sink->QueryInterface(DIID_DWebBrowserEvents, listener.PutVoid());
  }
  HRESULT WINAPI Unadvise(DWORD) override {
    listener.Reset();
    return S_OK;
  }
  HRESULT WINAPI Exec(const GUID*, DWORD command, DWORD option, VARIANT*, VARIANT*) override {
    const std::string note = mw::Format("%s %lu %lu;", page_.c_str(), command, option);
    return mw::SaveFile(kPrintNotes, mw::ReadWholeFile(kPrintNotes).value_or("") + note) ? S_OK : E_FAIL;
  }

  HRESULT WINAPI EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
  HRESULT WINAPI GetConnectionInterface(IID*) override { return E_NOTIMPL; }
  HRESULT WINAPI GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
  HRESULT WINAPI EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }
  HRESULT WINAPI QueryStatus(const GUID*, ULONG, OLECMD*, OLECMDTEXT*) override { return E_NOTIMPL; }

  std::string page_;
};

}  // namespace

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID, REFIID id, void** object) {
  const mw::ComPtr<IClassFactory> factory(new mw::ClassFactory([] { return static_cast<IDispatch*>(new Control); }));
  return factory->QueryInterface(id, object);
}

extern "C" HRESULT WINAPI DllRegisterServer() {
  return mw::WriteRegString(HKEY_CLASSES_ROOT, kBrowserServerKey, "", mw::ModulePath(mw::ThisModule())) ? S_OK : E_FAIL;
}
