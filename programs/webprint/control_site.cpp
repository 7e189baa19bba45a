// The least that a control asks of its container.
#include "programs/webprint/control_site.h"

#include "programs/shared/com_object.h"

namespace webprint {
namespace {

class ControlSite : public mw::ComObject<IOleInPlaceSite, IOleClientSite, IOleInPlaceFrame> {
 public:
  explicit ControlSite(HWND window) : ComObject(IID_IOleWindow), window_(window) {}

 private:
  // IOleWindow
  HRESULT WINAPI GetWindow(HWND* window) override {
    *window = window_;
    return S_OK;
  }
  HRESULT WINAPI ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT WINAPI GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* place, RECT* clip,
                                  OLEINPLACEFRAMEINFO* info) override {
    AddRef();
    *frame = this;
    *document = nullptr;
    GetClientRect(window_, place);
    *clip = *place;
    *info = {.cb = info->cb, .hwndFrame = GetParent(window_)};
    return S_OK;
  }
  HRESULT WINAPI CanInPlaceActivate() override { return S_OK; }
  HRESULT WINAPI OnInPlaceActivate() override { return S_OK; }
  HRESULT WINAPI OnUIActivate() override { return S_OK; }
  HRESULT WINAPI Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT WINAPI OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT WINAPI OnInPlaceDeactivate() override { return S_OK; }
  HRESULT WINAPI DiscardUndoState() override { return S_OK; }
  HRESULT WINAPI DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT WINAPI OnPosRectChange(const RECT*) override { return S_OK; }

  // IOleClientSite
  HRESULT WINAPI GetContainer(IOleContainer** container) override {
    *container = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT WINAPI SaveObject() override { return E_NOTIMPL; }
  HRESULT WINAPI GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  HRESULT WINAPI ShowObject() override { return S_OK; }
  HRESULT WINAPI OnShowWindow(BOOL) override { return S_OK; }
  HRESULT WINAPI RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleInPlaceFrame
  HRESULT WINAPI GetBorder(RECT*) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT WINAPI RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT WINAPI SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT WINAPI SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT WINAPI InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) override { return E_NOTIMPL; }
  HRESULT WINAPI SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT WINAPI RemoveMenus(HMENU) override { return E_NOTIMPL; }
  HRESULT WINAPI SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT WINAPI EnableModeless(BOOL) override { return S_OK; }
  HRESULT WINAPI TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

  HWND window_;
};

}  // namespace

mw::ComPtr<IOleClientSite> MakeControlSite(HWND window) { return mw::ComPtr<IOleClientSite>(new ControlSite(window)); }

}  // namespace webprint
