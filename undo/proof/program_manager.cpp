// Sends each of its arguments to the shell as a Program Manager command, as a setup does to have its group and items
// made. Ends with 0 when the shell has taken every command, and names the first one that it refused.
#include <windows.h>

#include <ddeml.h>

#include <cstdio>

#include "support/command_line.h"

namespace {

// The shell's server comes up with its desktop, which may be starting still.
constexpr int kConnectAttempts = 600;
constexpr DWORD kConnectPauseMs = 100;
constexpr DWORD kCommandTimeoutMs = 60'000;

HDDEDATA CALLBACK RefuseAll(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

}  // namespace

int main() {
  DWORD instance = 0;
  if (DdeInitializeA(&instance, RefuseAll, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return 2;
  const HSZ service = DdeCreateStringHandleA(instance, "PROGMAN", CP_WINANSI);
  HCONV conversation = nullptr;
  for (int attempt = 0; conversation == nullptr && attempt < kConnectAttempts; ++attempt) {
    conversation = DdeConnect(instance, service, service, nullptr);
    if (conversation == nullptr) Sleep(kConnectPauseMs);
  }
  int result = conversation != nullptr ? 0 : 3;
  for (std::string command : mw::OwnArguments()) {
    if (result != 0) break;
    DWORD status = 0;
    if (DdeClientTransaction(reinterpret_cast<BYTE*>(command.data()), command.size() + 1, conversation, nullptr, 0,
                             XTYP_EXECUTE, kCommandTimeoutMs, &status) == nullptr) {
      std::fprintf(stderr, "The shell refused %s\n", command.c_str());
      result = 1;
    }
  }
  if (conversation != nullptr) DdeDisconnect(conversation);
  DdeFreeStringHandle(instance, service);
  DdeUninitialize(instance);
  return result;
}
