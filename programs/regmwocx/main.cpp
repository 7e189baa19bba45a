// Registers the controls that an INI file beside the program lists, one after the other.
#include <optional>
#include <vector>

#include "programs/regmwocx/resource.h"
#include "support/command_line.h"
#include "support/file.h"
#include "support/path.h"
#include "support/process.h"
#include "support/system.h"
#include "support/text.h"
#include "support/window.h"

namespace {

constexpr char kSection[] = "OcxFiles";
constexpr UINT kRegisterMessage = WM_USER + 1;
constexpr int kDialogShown = 1;

void Complain(HWND owner, const std::string& text) {
  MessageBoxA(owner, text.c_str(), mw::LoadText(IDS_TITLE).c_str(), MB_OK | MB_ICONERROR);
}

std::optional<std::string> FindRegistrar(const std::string& programFolder) {
  for (const std::string& folder : {mw::SystemFolder(), programFolder}) {
    const std::string path = mw::JoinPath(folder, "regsvr32.exe");
    if (mw::IsFile(path)) return path;
  }
  return std::nullopt;
}

std::vector<std::string> ListedControls(const std::string& iniFile) {
  // Line by line, so that two lines with one key name are two controls.
  std::vector<std::string> controls;
  for (const mw::IniEntry& entry : mw::ReadIniSection(iniFile, kSection)) {
    if (!entry.value.empty()) controls.push_back(entry.value);
  }
  return controls;
}

class ProgressDialog : public mw::Dialog {
 public:
  ProgressDialog(std::string folder, std::string iniFile) : folder_(std::move(folder)), iniFile_(std::move(iniFile)) {}

 private:
  bool OnInit() override {
    PostMessageA(Window(), kRegisterMessage, 0, 0);
    return true;
  }

  INT_PTR OnMessage(UINT message, WPARAM, LPARAM) override {
    if (message != kRegisterMessage) return FALSE;
    // The system would show the dialog only once its queue is empty, which is after the work.
    ShowWindow(Window(), SW_SHOWNORMAL);
    RegisterAll();
    End(kDialogShown);
    return TRUE;
  }

  void RegisterAll() const {
    const auto registrar = FindRegistrar(folder_);
    if (!registrar) {
      Complain(Window(), "Regsvr32 program does not exist. Failed to register the controls.");
      return;
    }
    for (const std::string& control : ListedControls(iniFile_)) {
      RedrawWindow(Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      if (!Register(*registrar, mw::JoinPath(folder_, control))) return;
    }
  }

  // Returns whether the list can go on, which it cannot when the registrar does not run at all.
  bool Register(const std::string& registrar, const std::string& path) const {
    if (!mw::IsFile(path)) {
      Complain(Window(), "Ocx: " + path + " does not exist. Failed to register the control.");
      return true;
    }
    constexpr DWORD kFlags = CREATE_DEFAULT_ERROR_MODE | CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS;
    const std::string shortPath = mw::ShortPath(path);
    const auto process = mw::StartProgram(registrar, "/s " + mw::QuoteIfNeeded(shortPath), {folder_, kFlags});
    const auto exitCode = process ? process->Wait() : std::nullopt;
    if (exitCode != 0u) Complain(Window(), "Failed to register '" + shortPath + "'.");
    return exitCode.has_value();
  }

  std::string folder_;
  std::string iniFile_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  const std::string name = commandLine;
  if (name.empty()) {
    Complain(GetActiveWindow(), "No commandline file specified.");
    return 0;
  }
  const std::string folder = mw::ModuleFolder(nullptr);
  const std::string iniFile = mw::JoinPath(folder, name);
  if (!mw::IsFile(iniFile)) {
    Complain(GetActiveWindow(), "Commandline file: " + name + " is missing.");
    return 0;
  }
  return ProgressDialog(folder, iniFile).RunModal(IDD_PROGRESS, nullptr) == -1 ? 0 : kDialogShown;
}
