// The entries of the login page. It has no controls of its own; it builds the form, and the host sends it.
#include "pages/mwlogin/login_form.h"
#include "pages/mwlogin/resource.h"
#include "pages/shared/form.h"
#include "pages/shared/host_shell.h"
#include "pages/shared/page.h"
#include "support/system.h"
#include "support/text.h"

using namespace mw;

namespace {

FormCursor cursor;

}  // namespace

int WINAPI DLAFNotifyProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  const int command = PageCommand(message, wParam);
  if (command == AF_OCX_ACTIVATE) Guarded(ResetHostStatus);
  if (command == AF_OCX_DEACTIVATE) cursor.Restore();
  return 0;
}

void RetrievePostData(char** out) {
  cursor.Show(IDC_LOGIN_CURSOR);
  if (out) *out = Guarded(nullptr, [] { return DuplicateText(BuildLoginForm()); });
}
