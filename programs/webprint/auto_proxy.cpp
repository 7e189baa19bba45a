// The names and the arguments of the automation object's members.
#include "programs/webprint/auto_proxy.h"

#include <algorithm>

#include "programs/webprint/print_dialog.h"
#include "programs/webprint/webprint.h"
#include "support/bstr.h"
#include "support/text.h"

namespace webprint {

CWebPrintDlgAutoProxy::CWebPrintDlgAutoProxy(CWebPrintDlg& dialog) : DispatchObject(kInterface), dialog_(&dialog) {
  dialog_->SetProxy(this);
}

CWebPrintDlgAutoProxy::~CWebPrintDlgAutoProxy() {
  if (dialog_) dialog_->SetProxy(nullptr);
}

void CWebPrintDlgAutoProxy::Disconnect() {
  dialog_ = nullptr;
  AddRef();
  const mw::ComPtr<IDispatch> alive(this);
  CoDisconnectObject(this, 0);
}

HRESULT CWebPrintDlgAutoProxy::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (count == 0) return E_INVALIDARG;
  std::fill_n(ids, count, DISPID_UNKNOWN);
  const std::string name = mw::Narrow(names[0]);
  if (mw::EqualNoCase(name, "Shutdown")) ids[0] = kShutdown;
  if (mw::EqualNoCase(name, "PrintFile")) ids[0] = kPrintFile;
  // Further names would be those of arguments, which have none.
  return ids[0] != DISPID_UNKNOWN && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT CWebPrintDlgAutoProxy::Call(DISPID member, DISPPARAMS& arguments, VARIANT& result) {
  if (member != kShutdown && member != kPrintFile) return DISP_E_MEMBERNOTFOUND;
  if (!dialog_) return CO_E_OBJNOTCONNECTED;
  result.vt = VT_I4;
  result.lVal = 0;
  return member == kPrintFile ? PrintFile(arguments) : Shutdown(arguments);
}

HRESULT CWebPrintDlgAutoProxy::PrintFile(DISPPARAMS& arguments) const {
  if (arguments.cArgs != 2) return DISP_E_BADPARAMCOUNT;
  VARIANT path{}, prompt{};
  UINT wrongArgument = 0;
  HRESULT converted = DispGetParam(&arguments, 1, VT_BOOL, &prompt, &wrongArgument);
  if (SUCCEEDED(converted)) converted = DispGetParam(&arguments, 0, VT_BSTR, &path, &wrongArgument);
  if (FAILED(converted)) return converted;
  const mw::Bstr text(path.bstrVal);
  dialog_->PrintFile(text.Get(), prompt.boolVal != VARIANT_FALSE);
  return S_OK;
}

HRESULT CWebPrintDlgAutoProxy::Shutdown(const DISPPARAMS& arguments) const {
  if (arguments.cArgs != 0) return DISP_E_BADPARAMCOUNT;
  dialog_->Shutdown();
  return S_OK;
}

}  // namespace webprint
