// Shows whether the modules of an installation are the expected ones.
#include "programs/mwverify/module_page.h"
#include "programs/mwverify/resource.h"
#include "programs/shared/main_dialog.h"

namespace {

constexpr WPARAM kAboutCommand = 16;
constexpr WPARAM kSystemCommandMask = 0xFFF0;  // the system uses the lowest four bits itself

class AboutDialog : public mw::Dialog {};

class VerifyDialog : public mw::MainDialog {
 public:
  VerifyDialog() : MainDialog(IDI_VERIFY) {}

 private:
  bool OnInit() override {
    std::string title = mw::LoadText(IDS_VERIFY_MODULES);
    const TCITEMA tab{.mask = TCIF_TEXT, .pszText = title.data()};
    SendMessageA(Item(IDC_TABS), TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&tab));
    page_.CreateModeless(IDD_MODULES, Item(IDC_PAGE_FRAME));

    const HMENU menu = GetSystemMenu(Window(), FALSE);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kAboutCommand, mw::LoadText(IDS_ABOUT).c_str());
    return true;
  }

  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_SYSCOMMAND || (wParam & kSystemCommandMask) != kAboutCommand) {
      return MainDialog::OnMessage(message, wParam, lParam);
    }
    AboutDialog().RunModal(IDD_ABOUT, Window());
    return TRUE;
  }

  verify::ModulePage page_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A module that is damaged or out of reach is a line in the list, not a box of the system's.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  InitCommonControls();
  VerifyDialog().RunModal(IDD_MAIN, nullptr);
  return 0;
}
