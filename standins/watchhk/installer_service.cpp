// Starts, finds and enters the Windows Installer service.
#include "standins/watchhk/installer_service.h"

#include <algorithm>
#include <vector>

#include "standins/capture/membership.h"
#include "support/system.h"

namespace capture {
namespace {

constexpr char kServiceName[] = "MSIServer";
constexpr size_t kMaxConfigSize = 8 * 1024;

// Windows 9x has no services, so these calls are looked up.
template <typename Function>
Function* ServiceCall(const char* name) {
  static const HMODULE library = LoadLibraryA("ADVAPI32.DLL");
  return mw::FindExport<Function>(library, name);
}

void CloseService(SC_HANDLE handle) { ServiceCall<decltype(CloseServiceHandle)>("CloseServiceHandle")(handle); }
using ServiceHandle = mw::Owner<SC_HANDLE, CloseService>;

// Starts the service unless it runs, and returns its command line; empty when there is no such service.
std::wstring StartInstallerService() {
  const auto openManager = ServiceCall<decltype(OpenSCManagerA)>("OpenSCManagerA");
  const auto openService = ServiceCall<decltype(OpenServiceA)>("OpenServiceA");
  const auto queryConfig = ServiceCall<decltype(QueryServiceConfigA)>("QueryServiceConfigA");
  const auto startService = ServiceCall<decltype(StartServiceA)>("StartServiceA");

  const ServiceHandle manager(openManager(nullptr, nullptr, SC_MANAGER_CONNECT));
  if (!manager) return {};
  const ServiceHandle service(openService(manager.Get(), kServiceName, SERVICE_START | SERVICE_QUERY_CONFIG));
  std::vector<BYTE> buffer(kMaxConfigSize);
  auto* const config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(buffer.data());
  DWORD needed = 0;
  if (!service || !queryConfig(service.Get(), config, buffer.size(), &needed)) return {};
  startService(service.Get(), 0, nullptr);  // A service that does not start changes nothing either.
  return mw::Widen(config->lpBinaryPathName);
}

bool IsService(const hooking::ProcessInfo& process, const std::vector<hooking::ProcessInfo>& all) {
  return std::ranges::any_of(all, [&](const hooking::ProcessInfo& parent) {
    return parent.IsNamed(L"services.exe") && process.IsChildOf(parent);
  });
}

}  // namespace

bool NamesInstallerPackage(const OBJECT_ATTRIBUTES* name) {
  constexpr size_t kExtensionLength = 4;
  if (name == nullptr || name->ObjectName == nullptr || name->ObjectName->Length < kExtensionLength * sizeof(wchar_t)) {
    return false;
  }
  const wchar_t* extension = name->ObjectName->Buffer + name->ObjectName->Length / sizeof(wchar_t) - kExtensionLength;
  return _wcsnicmp(extension, L".msi", kExtensionLength) == 0 || _wcsnicmp(extension, L".msp", kExtensionLength) == 0;
}

// Windows NT 4 does not tell which process a service runs in, so it is recognised by its parent and its name.
void FollowInstallerService(Journal& journal) {
  if (!journal.FollowsChildren() || IsGuest(journal)) return;
  const std::wstring command = L'\\' + Folded(StartInstallerService());
  const std::vector<hooking::ProcessInfo> processes = hooking::RunningProcesses();
  for (const hooking::ProcessInfo& process : processes) {
    if (IsService(process, processes) && command.find(L'\\' + Folded(process.name)) != command.npos) {
      EnterProcessTree(journal, process, true);
    }
  }
}

}  // namespace capture
