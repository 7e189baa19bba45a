// Creating, embedding and calling the browser control.
#include "programs/webprint/web_browser.h"

#include <exdisp.h>
#include <exdispid.h>

#include "programs/shared/com_object.h"
#include "programs/webprint/control_site.h"

namespace webprint {
namespace {

constexpr DISPID kNavigate = 104;
constexpr DISPID kDocument = 203;

class EventSink : public mw::DispatchObject<> {
 public:
  explicit EventSink(std::function<void()> onLoaded)
      : DispatchObject(DIID_DWebBrowserEvents), onLoaded_(std::move(onLoaded)) {}

 private:
  HRESULT Call(DISPID event, DISPPARAMS&, VARIANT&) override {
    if (event == DISPID_NAVIGATECOMPLETE) onLoaded_();
    return S_OK;
  }

  std::function<void()> onLoaded_;
};

HRESULT Invoke(const mw::ComPtr<IDispatch>& object, DISPID member, WORD kind, DISPPARAMS arguments, VARIANT* result) {
  if (!object) return E_POINTER;
  return object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &arguments, result, nullptr, nullptr);
}

}  // namespace

CWebBrowser::CWebBrowser(HWND window, std::function<void()> onLoaded) {
  CoCreateInstance(CLSID_WebBrowser_V1, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, control_.PutVoid());
  Embed(window);
  Listen(std::move(onLoaded));
}

CWebBrowser::~CWebBrowser() {
  if (events_) events_->Unadvise(connection_);
  if (const auto object = control_.Query<IOleObject>(IID_IOleObject)) {
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
  }
}

void CWebBrowser::Embed(HWND window) const {
  const auto object = control_.Query<IOleObject>(IID_IOleObject);
  if (!object) return;
  const auto site = MakeControlSite(window);
  object->SetClientSite(site.Get());
  if (const auto state = control_.Query<IPersistStreamInit>(IID_IPersistStreamInit)) state->InitNew();
  RECT area{};
  GetClientRect(window, &area);
  object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, window, &area);
}

void CWebBrowser::Listen(std::function<void()> onLoaded) {
  const auto points = control_.Query<IConnectionPointContainer>(IID_IConnectionPointContainer);
  if (!points || FAILED(points->FindConnectionPoint(DIID_DWebBrowserEvents, events_.Put()))) return;
  const mw::ComPtr<IDispatch> sink(new EventSink(std::move(onLoaded)));
  if (FAILED(events_->Advise(sink.Get(), &connection_))) events_.Reset();
}

bool CWebBrowser::Navigate(BSTR path) const {
  VARIANT argument{};
  argument.vt = VT_BSTR;
  argument.bstrVal = path;
  return SUCCEEDED(Invoke(control_, kNavigate, DISPATCH_METHOD, {.rgvarg = &argument, .cArgs = 1}, nullptr));
}

mw::ComPtr<IDispatch> CWebBrowser::Document() const {
  VARIANT result{};
  const bool answered = SUCCEEDED(Invoke(control_, kDocument, DISPATCH_PROPERTYGET, {}, &result));
  return mw::ComPtr<IDispatch>(answered && result.vt == VT_DISPATCH ? result.pdispVal : nullptr);
}

}  // namespace webprint
