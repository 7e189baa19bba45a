// Sends an error as a trap to the manager that the settings name.
#include <winsock.h>

#include <cstring>
#include <optional>

#include "interfaces/mwsnmthk.h"
#include "standins/mwsnmthk/trap.h"
#include "support/handle.h"
#include "support/suite.h"
#include "support/system.h"

namespace {

constexpr u_short kTrapPort = 162;
constexpr size_t kLongestText = 1024;  // so that the trap fits one packet

bool socketsStarted = false;

std::string Setting(const char* key, const char* fallback) {
  return mw::ReadIniString(mw::kSuiteIniFile, "Notifications", key, fallback);
}

std::optional<sockaddr_in> Manager() {
  const std::string setting = Setting("SNMP Manager", "");
  const size_t colon = setting.find(':');
  const std::string host = setting.substr(0, colon);
  if (host.empty()) return std::nullopt;

  sockaddr_in manager{.sin_family = AF_INET};
  manager.sin_port = htons(colon == std::string::npos ? kTrapPort : std::atoi(&setting[colon + 1]));
  manager.sin_addr.s_addr = inet_addr(host.c_str());
  if (manager.sin_addr.s_addr != INADDR_NONE) return manager;
  const hostent* named = gethostbyname(host.c_str());
  if (!named) return std::nullopt;
  std::memcpy(&manager.sin_addr, named->h_addr, sizeof manager.sin_addr);
  return manager;
}

bool SendTrap(std::string_view text) {
  WSADATA details;
  socketsStarted = socketsStarted || WSAStartup(MAKEWORD(1, 1), &details) == 0;
  const auto manager = socketsStarted ? Manager() : std::nullopt;
  const SOCKET line = manager ? socket(AF_INET, SOCK_DGRAM, 0) : INVALID_SOCKET;
  if (line == INVALID_SOCKET) return false;
  const mw::ScopeExit hangUp([&] { closesocket(line); });

  // Connecting tells from which of its addresses this machine reaches the manager.
  sockaddr_in own{};
  int ownSize = sizeof own;
  if (connect(line, reinterpret_cast<const sockaddr*>(&*manager), sizeof *manager) != 0) return false;
  getsockname(line, reinterpret_cast<sockaddr*>(&own), &ownSize);

  const std::string_view address(reinterpret_cast<const char*>(&own.sin_addr), sizeof own.sin_addr);
  const std::string trap =
      snmp::ErrorTrap(Setting("SNMP Community", "public"), address, GetTickCount() / 10, text.substr(0, kLongestText));
  return send(line, trap.data(), trap.size(), 0) == std::ssize(trap);
}

BOOL WINAPI SendError(DWORD text) {
  return text && mw::Guarded(false, [&] { return SendTrap(reinterpret_cast<const char*>(text)); });
}

void WINAPI CleanUp() {
  if (std::exchange(socketsStarted, false)) WSACleanup();
}

}  // namespace

extern "C" const SnmpThunkData MW_SNMP_ThunkData16{SendError, CleanUp};
