// Prints HTML pages for other programs. Started by COM it serves one client; started by a user it registers itself.
#include <algorithm>

#include "programs/webprint/auto_proxy.h"
#include "programs/webprint/print_dialog.h"
#include "programs/webprint/resource.h"
#include "programs/webprint/webprint.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"

namespace webprint {
namespace {

bool IsComSwitch(std::string_view word) {
  if (!word.starts_with('/') && !word.starts_with('-')) return false;
  return mw::EqualNoCase(word.substr(1), "Embedding") || mw::EqualNoCase(word.substr(1), "Automation");
}

void ServeClient() {
  CWebPrintDlg dialog;
  const mw::ComPtr<IClassFactory> factory(new mw::ClassFactory([&] { return new CWebPrintDlgAutoProxy(dialog); }));
  DWORD registration = 0;
  if (FAILED(CoRegisterClassObject(kClass, factory.Get(), CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &registration)))
    return;
  dialog.RunModal(IDD_WEBPRINT, nullptr);
  CoRevokeClassObject(registration);
}

void ServeUser() {
  for (const ClassEntry& entry : ClassEntries(mw::ModulePath(nullptr))) {
    mw::WriteRegString(HKEY_CLASSES_ROOT, entry.key, "", entry.text);
  }
  CWebPrintDlg().RunModal(IDD_WEBPRINT, nullptr);
}

}  // namespace
}  // namespace webprint

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (FAILED(OleInitialize(nullptr))) {
    MessageBoxA(nullptr, mw::LoadText(IDS_OLE_FAILED).c_str(), "WebPrint", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (std::ranges::any_of(mw::OwnArguments(), webprint::IsComSwitch)) {
    webprint::ServeClient();
  } else {
    webprint::ServeUser();
  }
  OleUninitialize();
  return 0;
}
