// What each of the four components needs besides being released.
#include "integration/sharedremove/component.h"
#include "integration/sharedremove/sharedremove.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr char kProduct[] = "Mendwell";
constexpr char kRunKey[] = R"(Software\Microsoft\Windows\CurrentVersion\Run)";
constexpr char kHelpKey[] = R"(SOFTWARE\Microsoft\Windows\Help)";
constexpr char kKalvoProgram[] = "kalvofixer";

void DeleteValue(const char* key, const char* name) {
  if (const auto open = RegKey::Open(HKEY_LOCAL_MACHINE, key, KEY_SET_VALUE)) open->DeleteValue(name);
}

void StopAgent() {
  constexpr int kTries = 10;
  constexpr DWORD kPause = 1000;
  const auto isRunning = [] {
    return FindWindowA("DLSentrixClass", nullptr) || FindWindowA("DLSentrixClass_SM", nullptr);
  };
  PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("MSG_UI"), 0, 0);
  for (int i = 0; i < kTries && isRunning(); ++i) Sleep(kPause);
  Sleep(kPause);  // its files are in use for a moment after its windows have gone
}

void ReleaseSentrix() {
  const SharedComponent sentrix("Sentrix");
  DeleteRegTree(HKEY_LOCAL_MACHINE, sentrix.Key() + "\\Settings\\" + kProduct);
  if (!sentrix.Release(kProduct)) return;
  DeleteValue(kRunKey, "Mendwell Sentrix");
  DeleteValue(kHelpKey, "dlsentrix.hlp");
}

bool KalvoRunsAtBoot() {
  for (const char* root : {"C:\\", "A:\\"}) {
    if (GetDriveTypeA(root) != DRIVE_FIXED) continue;
    return FindNoCase(ReadWholeFile(JoinPath(root, "Autoexec.bat")).value_or(""), kKalvoProgram) != std::string::npos;
  }
  return false;
}

void ReleaseKalvo() {
  const SharedComponent kalvo("Kalvo");
  if (KalvoRunsAtBoot()) kalvo.AddClient(kKalvoProgram);
  if (kalvo.Release(kProduct)) DeleteValue(kHelpKey, "kalvo.hlp");
}

void ReleaseRevoco() { SharedComponent("Revoco").Release(kProduct); }

void ReleaseTesserin() {
  if (SharedComponent("Tesserin").Release(kProduct)) DeleteValue(kHelpKey, "tesserin.hlp");
}

}  // namespace
}  // namespace mw

int WINAPI RemoveSharedFiles(DWORD, DWORD, DWORD) {
  for (const auto step :
       {mw::StopAgent, mw::ReleaseSentrix, mw::ReleaseKalvo, mw::ReleaseRevoco, mw::ReleaseTesserin}) {
    mw::Guarded(step);
  }
  return 0;
}
