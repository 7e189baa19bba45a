#include "support/dial_up/dial_up.h"

#include <ras.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr DWORD kAlwaysConnected = 1;

// The header's records have fields that came later. Our systems accept only the sizes that they know.
struct Connection {
  DWORD size = sizeof(Connection);
  HRASCONN handle = nullptr;
  char names[404] = {};
};
static_assert(sizeof(Connection) == 412);

struct Entry {
  DWORD size = sizeof(Entry);
  char name[RAS_MaxEntryName + 1] = {};
};
static_assert(sizeof(Entry) == 264);

constexpr DWORD kStatusSize = 160;
constexpr DWORD kDialParametersSize = 1052;

// Calls one of the listing functions twice: for the size, and then for the records.
template <typename Record, typename Call>
std::vector<Record> ListOf(Call call) {
  std::vector<Record> records(1);
  DWORD size = 0, count = 0;
  call(records.data(), &size, &count);
  if (size == 0) return {};
  records.resize(size / sizeof(Record) + 1);
  records.front() = {};
  if (call(records.data(), &size, &count) != ERROR_SUCCESS) return {};
  records.resize(std::min<size_t>(count, records.size()));
  return records;
}

}  // namespace

DialUp::DialUp() : library_(LoadLibraryA("rasapi32.dll")) {}

bool DialUp::IsConnected() const {
  if (ReadRegDword(HKEY_CURRENT_USER, kConnectionKey, "Connection Type") == kAlwaysConnected) return true;
  const auto list = FindExport<DWORD WINAPI(Connection*, DWORD*, DWORD*)>(library_.Get(), "RasEnumConnectionsA");
  const auto ask = FindExport<decltype(RasGetConnectStatusA)>(library_.Get(), "RasGetConnectStatusA");
  return list && ask && std::ranges::any_of(ListOf<Connection>(list), [&](const Connection& connection) {
           RASCONNSTATUSA status{.dwSize = kStatusSize};
           return ask(connection.handle, &status) == ERROR_SUCCESS && status.rasconnstate == RASCS_Connected;
         });
}

bool DialUp::Dial() const {
  const auto list = FindExport<DWORD WINAPI(char*, char*, Entry*, DWORD*, DWORD*)>(library_.Get(), "RasEnumEntriesA");
  const auto recall = FindExport<decltype(RasGetEntryDialParamsA)>(library_.Get(), "RasGetEntryDialParamsA");
  const auto dial = FindExport<decltype(RasDialA)>(library_.Get(), "RasDialA");
  const auto hangUp = FindExport<decltype(RasHangUpA)>(library_.Get(), "RasHangUpA");
  if (!list || !recall || !dial || !hangUp) return false;
  const auto entries = ListOf<Entry>([&](auto... rest) { return list(nullptr, nullptr, rest...); });
  if (entries.empty()) return false;

  RASDIALPARAMSA parameters{.dwSize = kDialParametersSize};
  const ScopeExit wipePassword([&] { SecureZeroMemory(&parameters, sizeof parameters); });
  CopyText(parameters.szEntryName, FieldText(entries.front().name));
  BOOL hasPassword = FALSE;
  if (recall(nullptr, &parameters, &hasPassword) != ERROR_SUCCESS) return false;

  HRASCONN connection = nullptr;
  if (dial(nullptr, nullptr, &parameters, 0, nullptr, &connection) == ERROR_SUCCESS) return true;
  if (connection) hangUp(connection);  // a failed call still holds the port
  return false;
}

}  // namespace mw
