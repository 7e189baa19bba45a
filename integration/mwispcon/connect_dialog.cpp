#include "integration/mwispcon/connect_dialog.h"

#include "integration/mwispcon/resource.h"
#include "support/path.h"
#include "support/window.h"

namespace mw::isp {
namespace {

constexpr char kSection[] = "ISPCONDlG";
constexpr char kHideKey[] = "HIDE";

std::string SettingsFile() { return JoinPath(CurrentFolder(), "mwaui.ini"); }

class ConnectDialog : public Dialog {
 public:
  explicit ConnectDialog(const Tuneport& tuneport) : tuneport_(tuneport) {}

 private:
  void OnCommand(int id, int /*notification*/) override {
    const bool connects = id == IDC_CONNECT && !tuneport_.HasConnection(Window());
    if (!connects && id != IDCANCEL) return;
    if (IsChecked(IDC_HIDE)) WritePrivateProfileStringA(kSection, kHideKey, "1", SettingsFile().c_str());
    End(id);
    if (connects) tuneport_.StartConnectionProgram();
  }

  const Tuneport& tuneport_;
};

}  // namespace

void OfferToConnect(HWND owner, const Tuneport& tuneport) {
  if (GetPrivateProfileIntA(kSection, kHideKey, 0, SettingsFile().c_str()) != 0) return;
  ConnectDialog(tuneport).RunModal(IDD_CONNECT, owner);
}

}  // namespace mw::isp
