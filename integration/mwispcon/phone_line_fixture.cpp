// Dial-up networking with one phone-book entry, and a second connection that never comes up. The variable LINE says
// what the entry's line is: "busy", "free" or, once it is dialled, "up".
#include <windows.h>

#include <ras.h>
#include <raserror.h>

#include "support/text.h"

namespace {

constexpr DWORD kConnectionSize = 412;
constexpr DWORD kEntrySize = 264;

bool LineIs(std::string_view state) {
  char text[16] = {};
  GetEnvironmentVariableA("LINE", text, sizeof text);
  return text == state;
}

DWORD Offer(DWORD statedSize, DWORD recordSize, DWORD records, DWORD* size, DWORD* count) {
  if (statedSize != recordSize) return ERROR_INVALID_SIZE;
  const bool fits = *size >= records * recordSize;
  *size = records * recordSize;
  *count = records;
  return fits ? ERROR_SUCCESS : ERROR_BUFFER_TOO_SMALL;
}

}  // namespace

DWORD WINAPI RasEnumConnectionsA(RASCONNA* first, DWORD* size, DWORD* count) {
  const DWORD result = Offer(first->dwSize, kConnectionSize, 2, size, count);
  if (result != ERROR_SUCCESS) return result;
  reinterpret_cast<RASCONNA*>(reinterpret_cast<char*>(first) + kConnectionSize)->hrasconn =
      reinterpret_cast<HRASCONN>(1);
  return ERROR_SUCCESS;
}

DWORD WINAPI RasGetConnectStatusA(HRASCONN connection, RASCONNSTATUSA* status) {
  status->rasconnstate = connection && LineIs("up") ? RASCS_Connected : RASCS_Disconnected;
  return status->dwSize == 160 ? ERROR_SUCCESS : ERROR_INVALID_SIZE;
}

DWORD WINAPI RasEnumEntriesA(const char*, const char*, RASENTRYNAMEA* first, DWORD* size, DWORD* count) {
  const DWORD result = Offer(first->dwSize, kEntrySize, 1, size, count);
  if (result == ERROR_SUCCESS) mw::CopyText(first->szEntryName, "Provider");
  return result;
}

DWORD WINAPI RasGetEntryDialParamsA(const char*, RASDIALPARAMSA* parameters, BOOL*) {
  mw::CopyText(parameters->szUserName, parameters->szEntryName);
  return ERROR_SUCCESS;
}

DWORD WINAPI RasDialA(RASDIALEXTENSIONS*, const char*, RASDIALPARAMSA* parameters, DWORD, void*, HRASCONN*) {
  if (!LineIs("free") || mw::FieldText(parameters->szUserName) != "Provider") return ERROR_LINE_BUSY;
  SetEnvironmentVariableA("LINE", "up");
  return ERROR_SUCCESS;
}

DWORD WINAPI RasHangUpA(HRASCONN) { return ERROR_SUCCESS; }
