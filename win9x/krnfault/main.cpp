// Has a fault driver raise the fault that the command line names, to try out the crash protection.
#include <algorithm>

#include "interfaces/fault_drivers.h"
#include "support/driver.h"
#include "support/text.h"
#include "support/window.h"

namespace {

struct Fault {
  const char* commandLine;
  DWORD code;
  UINT titleId;
};

constexpr Fault kFaults[] = {
    {"/21", FAULT_DIVIDE, IDS_DIVIDE}, {"/23", FAULT_OPCODE, IDS_OPCODE},         {"/24", FAULT_STACK, IDS_STACK},
    {"/25", FAULT_PAGE, IDS_PAGE},     {"/26", FAULT_PROTECTION, IDS_PROTECTION}, {"/27", FAULT_BOUNDS, IDS_BOUNDS},
};

Fault FaultOf(const char* commandLine) {
  const Fault* fault =
      std::ranges::find_if(kFaults, [&](const Fault& row) { return mw::EqualNoCase(row.commandLine, commandLine); });
  return fault == std::end(kFaults) ? Fault{} : *fault;
}

std::optional<mw::Driver> OpenFaultDriver() {
  if (!mw::IsWindowsNT()) return mw::Driver::Load("Crash_9x.VXD");
  auto device = mw::Driver::OpenDevice("NT_Crash", GENERIC_READ | GENERIC_WRITE);
  return device ? std::move(device) : mw::Driver::Load("NT_Crash.SYS");
}

class FaultDialog : public mw::Dialog {
 public:
  FaultDialog(Fault fault, HMODULE resources) : fault_(fault), resources_(resources) {}

 private:
  bool OnInit() override {
    SetWindowTextA(Window(), mw::LoadText(fault_.titleId, resources_).c_str());
    SetItemText(IDC_FAULT_TEXT, mw::LoadText(IDS_FAULT_TEXT, resources_));
    return true;
  }

  void OnCommand(int id, int /*notification*/) override {
    if (id == IDC_RAISE) Raise();
    if (id != IDCANCEL) return;
    End(id);
    PostQuitMessage(0);  // after a rescue it is a landing loop that has to end
  }

  void Raise() {
    if (!driver_) driver_ = OpenFaultDriver();
    if (driver_) driver_->Control(fault_.code, nullptr, 0, nullptr, 0);
  }

  Fault fault_;
  HMODULE resources_;
  std::optional<mw::Driver> driver_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  const mw::Module resources(LoadLibraryA("trapres.dll"));
  if (resources) FaultDialog(FaultOf(commandLine), resources.Get()).RunModal(IDD_FAULT, nullptr, resources.Get());
  return 0;
}
