// The automation object, which passes a client's calls on to the dialog.
#pragma once

#include "programs/shared/com_object.h"

namespace webprint {

class CWebPrintDlg;

class CWebPrintDlgAutoProxy : public mw::DispatchObject<> {
 public:
  explicit CWebPrintDlgAutoProxy(CWebPrintDlg& dialog);

  // For a dialog that goes before the object does. The client's further calls fail.
  void Disconnect();

  HRESULT WINAPI GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;

 private:
  ~CWebPrintDlgAutoProxy() override;

  HRESULT Call(DISPID member, DISPPARAMS& arguments, VARIANT& result) override;
  HRESULT PrintFile(DISPPARAMS& arguments) const;
  HRESULT Shutdown(const DISPPARAMS& arguments) const;

  CWebPrintDlg* dialog_;
};

}  // namespace webprint
