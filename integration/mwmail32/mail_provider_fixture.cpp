// A mail system that writes each call into C:\Work\mail.txt. It knows every name but the one in MAIL_UNKNOWN_NAME,
// refuses the profile "stranger", and refuses to send while MAIL_SEND_FAILS is set.
#include <windows.h>

#include <mapi.h>

#include <cstring>

#include "support/file.h"
#include "support/text.h"

namespace {

constexpr char kRecord[] = "C:\\Work\\mail.txt";
constexpr LHANDLE kSession = 77;

void Note(const std::string& line) { mw::SaveFile(kRecord, mw::ReadWholeFile(kRecord).value_or("") + line + "\n"); }

std::string Setting(const char* name) {
  char value[256] = {};
  return GetEnvironmentVariableA(name, value, sizeof value) ? value : "";
}

// A provider's answers are released with the MAPIFreeBuffer of the system's MAPI, which has loaded it, and so come from
// that MAPI's allocator. Called as MAPI itself, the provider has its own.
template <typename Function>
Function* SystemMapi(const char* name) {
  const HMODULE mapi = GetModuleHandleA("mapi32.dll");
  return mapi ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(mapi, name))) : nullptr;
}

void* Allocate(ULONG size) {
  void* buffer = nullptr;
  if (const auto allocate = SystemMapi<ULONG WINAPI(ULONG, void**)>("MAPIAllocateBuffer")) {
    return allocate(size, &buffer) == SUCCESS_SUCCESS ? std::memset(buffer, 0, size) : nullptr;
  }
  return LocalAlloc(LPTR, size);
}

// The recipient as one block that MAPIFreeBuffer releases: the record, then its name and its address.
MapiRecipDesc* NewRecipient(const std::string& name) {
  const std::string address = "SMTP:" + name + "@example.org";
  auto* recipient = static_cast<MapiRecipDesc*>(Allocate(sizeof(MapiRecipDesc) + name.size() + address.size() + 2));
  if (!recipient) return nullptr;
  char* text = reinterpret_cast<char*>(recipient + 1);
  recipient->lpszName = std::strcpy(text, name.c_str());
  recipient->lpszAddress = std::strcpy(text + name.size() + 1, address.c_str());
  return recipient;
}

}  // namespace

extern "C" ULONG WINAPI Logon(ULONG_PTR, char* profile, char* password, FLAGS flags, ULONG, LHANDLE* session) {
  Note(mw::Format("logon %s %s %lu", profile, password ? password : "-", flags));
  *session = kSession;
  return mw::TextOf(profile) == "stranger" ? MAPI_E_LOGIN_FAILURE : SUCCESS_SUCCESS;
}

extern "C" ULONG WINAPI ResolveName(LHANDLE session, ULONG_PTR, char* name, FLAGS flags, ULONG,
                                    MapiRecipDesc** recipient) {
  Note(mw::Format("resolve %lu %s %lu", session, name, flags));
  *recipient = nullptr;
  if (mw::TextOf(name) == Setting("MAIL_UNKNOWN_NAME")) return MAPI_E_UNKNOWN_RECIPIENT;
  *recipient = NewRecipient(name);
  return *recipient ? SUCCESS_SUCCESS : MAPI_E_INSUFFICIENT_MEMORY;
}

extern "C" ULONG WINAPI Send(LHANDLE session, ULONG_PTR, MapiMessage* message, FLAGS, ULONG) {
  std::string recipients;
  for (ULONG i = 0; i < message->nRecipCount; ++i) {
    const MapiRecipDesc& recipient = message->lpRecips[i];
    recipients += mw::Format("%lu:%s <%s>", recipient.ulRecipClass, recipient.lpszName,
                             recipient.lpszAddress ? recipient.lpszAddress : "");
  }
  Note(mw::Format("send %lu %s|%s|%s|%s", session, recipients.c_str(), message->lpszSubject, message->lpszNoteText,
                  message->nFileCount ? message->lpFiles->lpszPathName : ""));
  return Setting("MAIL_SEND_FAILS").empty() ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}

extern "C" ULONG WINAPI FreeBuffer(void* buffer) {
  if (const auto release = SystemMapi<ULONG WINAPI(void*)>("MAPIFreeBuffer")) return release(buffer);
  LocalFree(buffer);
  return SUCCESS_SUCCESS;
}

extern "C" ULONG WINAPI Logoff(LHANDLE session, ULONG_PTR, FLAGS, ULONG) {
  Note(mw::Format("logoff %lu", session));
  return SUCCESS_SUCCESS;
}
